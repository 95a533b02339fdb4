// The description of the scripted bus peer (TESTDEV, hardware 42005) used by the device
// window tests: registers, a list, commands and six pages, written into a folder the tests
// set as the description folder.
#pragma once

#include "devices/device.h"
#include "devices/devicesettings.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <string.h>

// The description text does not contain this id; what the two share is hardware 42005 and protocol
// 1, which zetaTestDevice() repeats.
constexpr uint32_t kZetaPeerId = 0x00020001;

// Registers 16, 40, 44, 48 and 50 answer on the peer; 4660 answers 0.
inline const char* zetaTestDescription()
{
    // The entries refer to each other by number, so renumbering one means following its uses:
    // paramId into Params, listId into Lists, commandId into Commands, page to a pageId. No
    // register has paramId 77 and no page has pageId 0, so adding either changes what those items
    // exercise. The links lead from page 1 through to page 6. The raw string ends at the first
    // closing parenthesis followed by a quote, so no text in it may end in a parenthesis.
    return R"([
 {"Type":"Params","HW":42005,"Protocol":1,"Name":"Test device","Data":[
   {"paramId":1,"addr":16,"size":1,"spec":"RW","desc":"Mode"},
   {"paramId":2,"addr":40,"size":2,"spec":"RW","desc":"Gain"},
   {"paramId":3,"addr":44,"size":4,"spec":"RWF","desc":"Trim"},
   {"paramId":4,"addr":48,"size":2,"spec":"RW"},
   {"paramId":5,"addr":50,"size":2,"spec":"R","desc":"Status"},
   {"paramId":6,"addr":4660,"size":2,"spec":"RC","desc":"Counter"}]},
 {"Type":"Lists","HW":42005,"Protocol":1,"Data":[{"id":1,"keys":["Off","On","Auto"],"values":[0,5,9]}]},
 {"Type":"Commands","HW":42005,"Protocol":1,"Data":[
   {"addr":500,"id":1,"size":1,"text":"Reset counters","confirm":1},
   {"addr":502,"id":2,"size":1,"text":"Calibrate"}]},
 {"Type":"Page","HW":42005,"Protocol":1,"pageId":1,"Name":"Main","Data":[
   {"itemType":"label","text":"Gain {p(2)}2 V","dynamic":1},
   {"itemType":"int","paramId":2,"min":0,"max":9999,"decimals":2},
   {"itemType":"list","paramId":4,"listId":1},
   {"itemType":"list","paramId":4,"meaning":"channel"},
   {"itemType":"int","paramId":77,"min":0,"max":10},
   {"itemType":"button","paramId":1,"bitNo":2},
   {"itemType":"link","text":"Settings >>","page":2},
   {"itemType":"link","text":"Far","page":2,"file":"TOOLONG8"},
   {"itemType":"openRow","items":3},
   {"itemType":"label","text":"a"},
   {"itemType":"label","text":"b"},
   {"itemType":"label","text":"c"},
   {"itemType":"hidden","paramId":5},
   {"itemType":"command","text":"Reset","commandId":1,"value":7,"page":2},
   {"itemType":"command","text":"Calibrate","commandId":2,"value":1,"page":3,"wizard":0}]},
 {"Type":"Page","HW":42005,"Protocol":1,"pageId":2,"Name":"Settings","Data":[
   {"itemType":"link","text":"<< Back","page":1},
   {"itemType":"link","text":"Wizard >>","page":3},
   {"itemType":"time","paramId":4,"hour":1}]},
 {"Type":"Page","HW":42005,"Protocol":1,"pageId":3,"Name":"Wizard start","Data":[
   {"itemType":"link","text":"Step 1 >>","page":4,"wizard":1}]},
 {"Type":"Page","HW":42005,"Protocol":1,"pageId":4,"Name":"Step 1","Data":[
   {"itemType":"link","text":"Step 2 >>","page":5}]},
 {"Type":"Page","HW":42005,"Protocol":1,"pageId":5,"Name":"Step 2","Data":[
   {"itemType":"link","text":"Step 3 >>","page":6}]},
 {"Type":"Page","HW":42005,"Protocol":1,"pageId":6,"Name":"Step 3","Data":[
   {"itemType":"link","text":"Done","page":0,"wizard":0}]}
])";
}

// Writes TESTDEV.bin into <dir>/Devices and makes that the description folder.
inline bool writeZetaTestDescription(const QString& dir)
{
    const QString folder = dir + QStringLiteral("/Devices");
    // Creates missing parents too and succeeds if the folder is already there; a failure here
    // shows up when the file is opened.
    QDir().mkpath(folder);
    DeviceSettings::setDevicesFolder(folder);
    QByteArray body(zetaTestDescription());
    // Pads to a multiple of four with spaces, which JSON allows after its last bracket: 4001 bytes
    // would become 4004.
    while (body.size() % 4)
        body.append(' ');
    QFile f(folder + QStringLiteral("/TESTDEV.bin"));
    // WriteOnly truncates, so a second call with the same folder replaces the file.
    if (!f.open(QIODevice::WriteOnly))
        return false;
    // The text starts at byte 16, after the zero bytes; an error (-1) or a short write gives
    // false.
    return f.write(QByteArray(16, '\0') + body) == 16 + body.size();
}

// The peer's record as the bus master lists it.
inline Device zetaTestDevice()
{
    Device d;
    d.id = kZetaPeerId;
    // Same as the stem of the file that writeZetaTestDescription() writes; the copy takes eight
    // bytes with its terminator.
    strcpy(d.name, "TESTDEV");
    // Equals HW in every section of the description, as protocol does Protocol; 42005 is beyond a
    // signed 16-bit range.
    d.versionHW = 42005;
    d.protocol = 1;
    d.versionH = 1;
    d.versionL = 5;
    return d;
}
