#pragma once
// For a test that answers a real desktop dialog itself (driving it with WhenModal): while an
// EchterDialog lives, the desktop boundaries reach the desktop instead of failing the test.

namespace tav::test {

class EchterDialog {
 public:
  EchterDialog() { ++Zahl(); }
  ~EchterDialog() { --Zahl(); }
  EchterDialog(const EchterDialog&) = delete;
  EchterDialog& operator=(const EchterDialog&) = delete;
  static bool Erlaubt() { return Zahl() > 0; }

 private:
  static int& Zahl() {
    static int zahl = 0;
    return zahl;
  }
};

}  // namespace tav::test
