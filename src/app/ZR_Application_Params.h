#pragma once
#include <atomic>

#include "app/ZR_Application_Param.h"

class ZR_Application;

/// The State parameter: the filter on or off. Applying it switches both filter nodes and the
/// controls that follow the filter; it stays an on/off parameter whatever kind a writer left.
class ZR_Application_State : public ZR_Application_Param {
 public:
  void apply(void* data) override;
  /// Switches the filter on or off, as the button does: both filters cross-fade over one block.
  /// wake: wake the editor's window (false on a host's audio thread: the editor's regular service
  /// shows it). [any thread, the audio thread too] No allocation, no locks.
  void set(ZR_Application& app, bool on, bool wake);

 private:
  void switchFilters(ZR_Application& app, bool wake);
};

/// The Frequency parameter: the cutoff knob's value v. The cutoff grows with the square of the knob
/// travel: f = (max - min) * ((v - min) / (max - min))^2 + min.
///
/// Hosts of the newer formats set the cutoff in hertz instead: the filters then run at exactly that
/// cutoff, and the knob shows the value whose cutoff is nearest. Whichever way it was set, `hertz`
/// is the cutoff the filters run at.
class ZR_Application_Frequency : public ZR_Application_Param {
 public:
  void apply(void* data) override;
  /// The cutoff in hertz, as the read-out shows it: hosts must not show the knob value as a
  /// frequency. As many decimals as fit size bytes with the terminator (six at most), whole hertz at
  /// the least. [any host thread] No allocation.
  void displayText(char* text, size_t size) const override;
  /// The cutoff for knob value v. [any thread] No allocation.
  float cutoff(float v) const;
  /// The knob value whose cutoff is nearest hz (kept to the range); of several with that cutoff the
  /// one nearest the exact inverse, so the cutoff of 1500 gives 1500. [any thread] No allocation.
  float knobFor(float hz) const;
  /// The cutoff the filters run at, in hertz. [any thread, the audio thread too] No allocation.
  float hertz() const { return hertz_.load(std::memory_order_relaxed); }
  /// Tunes both filters to hz, kept to the range (not-a-number changes nothing); the knob value
  /// follows (knobFor). wake as for ZR_Application_State::set. [any thread, the audio thread too]
  /// No allocation, no locks.
  void setHertz(ZR_Application& app, float hz, bool wake);

 private:
  void tune(ZR_Application& app, float hz, bool wake);

  std::atomic<float> hertz_{0.0f};
};

/// The action that saves both parameters to a preset file the user chooses.
class ZR_Application_Save : public ZR_Application_Param {
 public:
  void changed(void* data) override;
};

/// The action that loads both parameters from a preset file the user chooses.
class ZR_Application_Load : public ZR_Application_Param {
 public:
  void changed(void* data) override;
};
