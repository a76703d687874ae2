// Waits until it is ended, doing nothing: a stand-in the tests start under a
// browser's file name, so that no real browser ever runs.
#include <windows.h>

int main() {
  Sleep(INFINITE);
  return 0;
}
