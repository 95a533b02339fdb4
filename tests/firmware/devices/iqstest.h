// Shared helpers of the servo telemetry tests: reports built by an independent Python encoder
// (data/servoreport.py), the description fixture, and a decoder fed through the device ring.
#pragma once

#include <stdio.h>
#include <unistd.h>

#include <fstream>
#include <map>

#include <string>
#include <vector>

#include "../ui/test_forms_fixture.h"
#include "devices/iqstelemetry.h"
#include "testhost.h"

namespace iqstest {

using Bytes = std::vector<uint8_t>;

inline std::map<std::string, Bytes>& reportCache() {
  static std::map<std::string, Bytes> cache;
  return cache;
}

// Encodes every argument set not encoded yet in one run of the encoder (its start-up is slow).
inline void prefetch(const std::vector<std::string>& argSets) {
  std::vector<std::string> missing;
  for (const std::string& a : argSets)
    if (!reportCache().count(a)) missing.push_back(a);
  if (missing.empty()) return;
  const std::string list = "/tmp/korvan-servoreports-" + std::to_string(getpid());
  {
    std::ofstream out(list);
    for (const std::string& a : missing) out << a << "\n";
  }
  const std::string cmd = "python3 " KORVAN_TEST_DATA "/servoreport.py batch < " + list;
  FILE* py = popen(cmd.c_str(), "r");
  char buf[256];
  for (const std::string& a : missing) {
    Bytes b;
    if (py && fgets(buf, sizeof buf, py)) {
      const std::string line(buf);
      for (size_t i = 0; i + 1 < line.size() && isxdigit(line[i]) && isxdigit(line[i + 1]); i += 2)
        b.push_back(uint8_t(std::stoi(line.substr(i, 2), nullptr, 16)));
    }
    reportCache()[a] = b;
  }
  if (py) pclose(py);
  std::remove(list.c_str());
}

// The bus packet ('j', sequence 0) that the encoder gives for the arguments.
inline Bytes report(const std::string& args) {
  prefetch({args});
  return reportCache()[args];
}

// The payload the mailbox keeps of a packet (what the decoder is handed).
inline Bytes payload(const Bytes& packet) { return packet.size() > 3 ? Bytes(packet.begin() + 3, packet.end()) : Bytes(); }

inline std::string fixture() { return testhost::readFile(KORVAN_TEST_DATA "/TELEM.jsn"); }

class IqsTest : public FormsTest {
protected:
  void SetUp() override {
    FormsTest::SetUp();
    deviceSettings.resetAll();
    iqstelemetrydb.setDiscoveryState(IQS_NORMAL);
    iqs::resetSampleCounter();
  }
  void TearDown() override {
    iqstelemetrydb.setDiscoveryState(IQS_NORMAL);
    iqs::resetSampleCounter();
    deviceSettings.resetAll();
    FormsTest::TearDown();
  }
  static void describe(const std::string& json) { testhost::writeFile("Devices/TELEM.jsn", json); }
  // Hands the packet to the decoder as the model runtime does with the mailbox's bytes.
  static int feed(IQSTelemetry& d, const Bytes& packet, uint16_t ms = 20) {
    const Bytes p = payload(packet);
    return d.updateBuffer(p.data(), uint8_t(p.size()), ms);
  }
  static std::string status() { return testhost::str(Form::statusMessage); }
};

}  // namespace iqstest
