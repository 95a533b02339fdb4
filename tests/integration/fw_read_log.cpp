// Reads a telemetry log with the firmware's log reader on a headless host and prints what it
// found: the model name, the header's sensors, and each value's series read at one point a
// row (20 ms buckets), with the alarm markers of the window; then the data analyzer's entries
// for the log with the speed unit given, and the data graph's first window of each entry's
// value in its chosen unit.
//   fw_read_log <card folder> <log path inside it> [speed unit]
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

#include <vector>

#include "telemetry/analyzerlog.h"
#include "telemetry/datagraph.h"
#include "telemetry/logreader.h"
#include "testhost.h"

int main(int argc, char** argv) {
  if (argc < 3 || argc > 4 || chdir(argv[1]) != 0) {
    fprintf(stderr, "usage: fw_read_log <card> <log> [speed unit]\n");
    return 2;
  }
  TelemetryParser parser;
  Vector<Telemetry> list(64);
  const int rc = parser.getSensors(argv[2], &list);
  if (rc != 0) {
    fprintf(stderr, "getSensors: %d\n", rc);
    return 1;
  }
  printf("name %s\n", parser.modelName.data);
  for (unsigned i = 0; i < list.count; ++i)
    printf("sensor %u %u %s|%s\n", list[i].id, unsigned(list[i].param), list[i].label, list[i].unit);
  constexpr int kRoom = 4096;
  std::vector<Coord> points(kRoom);
  for (unsigned i = 0; i < list.count; ++i) {
    if (list[i].param == 0) continue;
    Vector<AlarmCoord> markers(20);
    Buffer128 buffer{};
    int count = kRoom;
    parser.getCoordinates(argv[2], points.data(), &count, 0, 40960, &list.data[i], &buffer, &markers);
    for (int k = 0; k < count; ++k)
      printf("point %u %u %u %.4f\n", list[i].id, unsigned(list[i].param), points[size_t(k)].time,
             double(points[size_t(k)].value));
    for (unsigned k = 0; k < markers.count; ++k)
      printf("marker %u %u %u %s\n", list[i].id, unsigned(list[i].param), markers[k].time, markers[k].text);
  }

  AnalyzerLog analyzer(64);
  analyzer.state.path.assign(argv[2]);
  if (argc == 4) analyzer.state.units[AnalyzerState::SPEED] = uint8_t(atoi(argv[3]));
  const int none[AnalyzerLog::kSeries] = {0, 0, 0};
  int preselect[AnalyzerLog::kSeries];
  if (analyzer.openLog(none, preselect) != 0) {
    fprintf(stderr, "openLog failed\n");
    return 1;
  }
  for (unsigned e = 0; e < analyzer.optionTexts.count; ++e) {
    printf("entry %s\n", analyzer.optionTexts.data[e]->data);
    Telemetry* sensor = analyzer.sensorOf(int(e));
    if (!sensor) continue;
    DataGraphCore graph(&analyzer.state.path, &analyzer.parser, sensor, nullptr, nullptr);
    graph.buildMenu(0);
    for (int k = 0; k < graph.counts[0]; ++k)
      printf("graph %u %u %u %.4f\n", sensor->id, unsigned(sensor->param), graph.points[0][k].time,
             double(graph.points[0][k].value));
  }
  return 0;
}
