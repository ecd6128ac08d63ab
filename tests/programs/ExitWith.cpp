// Stands in for an external tool: `ExitWith <code> [sleepMs]` waits sleepMs, then exits with
// code; with a code that is not a whole number it exits with 254 at once.

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

int main(int argc, char** argv) {
  if (argc < 2) return 255;
  const std::string code = argv[1];
  std::size_t used = 0;
  int value = 0;
  try {
    value = std::stoi(code, &used);
  } catch (...) {
    return 254;
  }
  if (used != code.size()) return 254;
  if (argc > 2) std::this_thread::sleep_for(std::chrono::milliseconds(std::atoll(argv[2])));
  return value;
}
