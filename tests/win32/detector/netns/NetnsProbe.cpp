// Runs the detector on the real bindings in LAN mode and prints its events,
// for netns-e2e.sh, which changes the network around it. Ends when the file
// named by the first argument exists, or after two minutes.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <filesystem>

#include "common/win32/Win32UiThread.h"
#include "tallyra/detector/NetworkDetector.h"
#include "tallyra/detector/win32/Win32IpHelper.h"
#include "tallyra/detector/win32/Win32NameResolver.h"
#include "tallyra/detector/win32/WinsockSession.h"

int main(int argc, char** argv) {
  using namespace tallyra::detector;
  if (argc < 2) return 2;
  const std::filesystem::path stopFile = argv[1];
  _setmode(_fileno(stdout), _O_BINARY);  // plain line ends for the script
  win32::WinsockSession winsock;
  tallyra::win32::Win32UiThread ui;
  win32::Win32IpHelper ipHelper;
  win32::Win32NameResolver resolver;
  // Prints each event with the texts the detector holds at that moment.
  struct Printer : DetectorObserver {
    void Connected(int) override {
      std::printf("connect %s|%s|%s\n", detector->IpAddress().c_str(),
                  detector->AdapterDescription().c_str(),
                  detector->AdapterPhysicalAddress().c_str());
      std::fflush(stdout);
    }
    void Disconnected(int) override {
      std::printf("disconnect %s\n", detector->IpAddress().c_str());
      std::fflush(stdout);
    }
    NetworkDetector* detector = nullptr;
  } printer;
  NetworkDetector detector(NetworkDetectorPorts{ui, ipHelper, resolver, nullptr, printer});
  printer.detector = &detector;
  detector.SetMode(DetectionMode::Lan);
  detector.DisarmAlarm();
  detector.SetTrafficSampling(true);
  detector.SetSamplingPeriod(100);
  detector.SetEnabled(true);
  std::printf("ready\n");
  std::fflush(stdout);

  TrafficTotals shown;
  auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(2);
  while (!std::filesystem::exists(stopFile) && std::chrono::steady_clock::now() < deadline) {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
    TrafficTotals now = detector.Traffic();
    if (!(now == shown)) {
      shown = now;
      std::printf("stats %llu %llu\n", static_cast<unsigned long long>(now.bytesInTotal),
                  static_cast<unsigned long long>(now.bytesOutTotal));
      std::fflush(stdout);
    }
    Sleep(20);
  }
  detector.SetEnabled(false);
  return 0;
}
