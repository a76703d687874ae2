#pragma once
// The traffic allowance's warnings: each TrafficHint level once per billing
// month, then the notice that the allowance is used up, once per month.
//
// The ladder keeps no memory across runs: a fresh ladder (at start-up) and
// one rebased after a correction warn only the highest level already
// crossed, at their first step. That is how the hours allowance behaves at
// start-up too, and it needs no key in Tallyra.ini of its own.

#include <cstdint>
#include <string>

#include "tallyra/allowance/PlanSettings.h"

namespace tallyra::allowance {

struct LadderStep {
  std::string alertText;  // for the alert pop-up; empty: nothing to show
  std::string logLine;    // for the event log; empty: nothing to log
  bool usedUp = false;    // this step gave the used-up notice
};

class TrafficLadder {
 public:
  // The warning due at `used` counted bytes, at most one a step; nothing
  // without a traffic allowance.
  LadderStep Step(std::int64_t used, const TrafficPlan& plan);
  // After a correction: the next step warns the highest level crossed at the
  // corrected figure; the used-up notice stays given for this month.
  void Rebase() { warnedLevel_ = 0; }
  // A new billing month: every warning is due again.
  void StartNextMonth() {
    warnedLevel_ = 0;
    usedUpAnnounced_ = false;
  }

  int WarnedLevel() const { return warnedLevel_; }
  bool UsedUpAnnounced() const { return usedUpAnnounced_; }

 private:
  int warnedLevel_ = 0;  // the highest level warned; 100 once used up
  bool usedUpAnnounced_ = false;
};

}  // namespace tallyra::allowance
