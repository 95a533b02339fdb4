#!/usr/bin/env python3
"""Generates the pinyin dictionary of the Chinese text entry from Debian's unicode-data.

Candidates of a syllable: the GB 2312 characters (kGB0) with that reading in kMandarin,
kXHC1983, kTGHZ2013 or kHanyuPinlu, tones dropped, u-umlaut written v. Order: the reading's
frequency in kHanyuPinlu (highest first), then kFrequency, then the GB 2312 code.
A few rows are fixed by hand where the product's dictionary is known.

usage: pinyin_table.py <unihan folder> <output.cpp>
"""
import bz2
import collections
import os
import re
import sys
import unicodedata

SYLLABLES = "a ai an ang ao ba bai ban bang bao bei ben beng bi bian biao bie bin bing bo bu ca cai can cang cao ce cen ceng cha chai chan chang chao che chen cheng chi chong chou chu chuai chuan chuang chui chun chuo ci cong cou cu cuan cui cun cuo da dai dan dang dao de dei deng di dia dian diao die ding diu dong dou du duan dui dun duo e ei en er fa fan fang fei fen feng fo fou fu ga gai gan gang gao ge gei gen geng gong gou gu gua guai guan guang gui gun guo ha hai han hang hao he hei hen heng hong hou hu hua huai huan huang hui hun huo ji jia jian jiang jiao jie jin jing jiong jiu ju juan jue jun ka kai kan kang kao ke ken keng kong kou ku kua kuai kuan kuang kui kun kuo la lai lan lang lao le lei leng li lia lian liang liao lie lin ling liu lo long lou lu luan lun luo lv lue ma mai man mang mao me mei men meng mi mian miao mie min ming miu mo mou mu na nai nan nang nao ne nei nen neng ng ni nian niang niao nie nin ning niu nong nou nu nv nue nuan nuo o ou pa pai pan pang pao pei pen peng pi pian piao pie pin ping po pou pu qi qia qian qiang qiao qie qin qing qiong qiu qu quan que qui qun ran rang rao re ren reng ri rong rou ru ruan rui run ruo sa sai san sang sao se sen seng sha shai shan shang shao she shei shen sheng shi shou shu shua shuai shuan shuang shui shun shuo si song sou su suan sui sun suo ta tai tan tang tao te teng ti tian tiao tie ting tong tou tu tuan tui tun tuo wa wai wan wang wei wen weng wo wu xi xia xian xiang xiao xie xin xing xiong xiu xu xuan xue xun ya yan yang yao ye yi yin ying yo yong you yu yuan yue yun za zai zan zang zao ze zei zen zeng zha zhai zhan zhang zhao zhe zhen zheng zhi zhong zhou zhu zhua zhuai zhuan zhuang zhui zhun zhuo zi zong zou zu zuan zui zun zuo".split()

# Rows known in full, the start of a row, and row lengths of the product's dictionary.
FIXED_ROWS = {"a": "啊阿呵吖嗄腌锕", "zuo": "做作坐左座昨凿琢撮佐笮酢唑祚胙怍阼柞嘬", "ng": "嗯"}
FIXED_STARTS = {"yi": "一以已亿衣移依易医乙仪亦椅益倚"}
ROW_LENGTHS = {"yi": 111, "shi": 71}
# Readings spelled otherwise by the sources: the ue after l and n.
SPELLING = {"lve": "lue", "nve": "nue"}


def load(folder, name):
    table = collections.defaultdict(dict)
    path = os.path.join(folder, name)
    opener = bz2.open if path.endswith(".bz2") else open
    with opener(path, "rt", encoding="utf-8") as f:
        for line in f:
            if line.startswith("#") or not line.strip():
                continue
            cp, key, value = line.rstrip("\n").split("\t", 2)
            table[key][chr(int(cp[2:], 16))] = value
    return table


def find(folder, stem):
    for name in (stem + ".txt", stem + ".txt.bz2"):
        if os.path.exists(os.path.join(folder, name)):
            return name
    sys.exit("pinyin_table.py: %s not found in %s (install the Debian package unicode-data)"
             % (stem, folder))


def toneless(reading):
    s = unicodedata.normalize("NFD", reading.strip())
    s = "".join(c for c in s if unicodedata.category(c) != "Mn" or c == "\u0308")
    s = s.replace("u\u0308", "v").lower()
    return SPELLING.get(s, s)


def build(folder):
    readings = load(folder, find(folder, "Unihan_Readings"))
    gb = load(folder, find(folder, "Unihan_OtherMappings"))["kGB0"]
    frequency = load(folder, find(folder, "Unihan_DictionaryLikeData")).get("kFrequency", {})
    rows = collections.defaultdict(dict)  # syllable -> character -> weight
    for ch in gb:
        weights = {}
        for v in readings["kMandarin"].get(ch, "").split():
            weights.setdefault(toneless(v), 0)
        for key in ("kXHC1983", "kTGHZ2013"):
            for v in readings[key].get(ch, "").split():
                weights.setdefault(toneless(v.split(":")[1]), 0)
        for m in re.finditer(r"(\S+?)\((\d+)\)", readings["kHanyuPinlu"].get(ch, "")):
            s = toneless(m.group(1))
            weights[s] = max(weights.get(s, 0), int(m.group(2)))
        for s, w in weights.items():
            rows[s][ch] = w
    out = {}
    for s in SYLLABLES:
        found = rows.get(s, {})
        ranked = sorted(found, key=lambda c: (-found[c], int(frequency.get(c, 6)), int(gb[c])))
        if s in FIXED_ROWS:
            ranked = list(FIXED_ROWS[s])
        elif s in FIXED_STARTS:
            start = list(FIXED_STARTS[s])
            ranked = start + [c for c in ranked if c not in start]
        if s in ROW_LENGTHS:
            ranked = ranked[:ROW_LENGTHS[s]]
        out[s] = "".join(ranked)
    return out


def main():
    folder, target = sys.argv[1], sys.argv[2]
    rows = build(folder)
    counts = [0] * 26
    for s in SYLLABLES:
        counts[ord(s[0]) - ord("a")] += 1
    lines = ["// Generated by firmware/ui/pinyin_table.py from the Unihan data: do not edit.",
             '#include "ui/pinyindict.h"', ""]
    for s in SYLLABLES:
        lines.append('static const char ZH_data_%s[] = "%s";' % (s, rows[s]))
    lines += ["", "const ZhIndexEntry ZH_index_full[kZhIndexEntries] = {"]
    lines += ['    {"%s", ZH_data_%s},' % (s, s) for s in SYLLABLES]
    lines += ["};", "", "const uint8_t ZH_index_leng[26] = {%s};" % ", ".join(map(str, counts)),
              'const ZhIndexEntry ZH_index_empty = {"", ""};', ""]
    tmp = target + ".tmp"
    with open(tmp, "w", encoding="utf-8") as f:
        f.write("\n".join(lines))
    os.replace(tmp, target)


if __name__ == "__main__":
    main()
