#pragma once
// Where the task plan arms its condition: the network detector's alarms.

#include "common/LocalDateTime.h"
#include "tallyra/detector/Alarms.h"
#include "tallyra/detector/NetworkDetector.h"

namespace tallyra::tasks {

class AlarmControl {
 public:
  virtual ~AlarmControl() = default;
  virtual void ArmTime(LocalDateTime moment) = 0;
  virtual void ArmTraffic(const detector::TrafficCondition& condition) = 0;
  virtual void Disarm() = 0;
};

class DetectorAlarmControl final : public AlarmControl {
 public:
  // The detector is made after the page; until bound nothing is armed.
  void Bind(detector::NetworkDetector& detector) { detector_ = &detector; }

  void ArmTime(LocalDateTime moment) override {
    if (!detector_) return;
    detector_->ArmTimeAlarm(moment);
  }
  void ArmTraffic(const detector::TrafficCondition& condition) override {
    if (!detector_) return;
    detector_->ArmTrafficAlarm(condition);
  }
  void Disarm() override {
    if (detector_) detector_->DisarmAlarm();
  }

 private:
  detector::NetworkDetector* detector_ = nullptr;
};

}  // namespace tallyra::tasks
