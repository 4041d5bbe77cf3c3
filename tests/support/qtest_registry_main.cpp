// The main of a folder's window tests built as one program: the first
// argument names the test class to run, the others go to QTest::qExec.

#include "tests/support/QtTestMain.h"

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace testsupport {
namespace {
std::map<std::string, QtTestRunner>& Runners() {
    static std::map<std::string, QtTestRunner> runners;
    return runners;
}
} // namespace

bool RegisterQtTest(const char* testClass, QtTestRunner run) {
    Runners()[testClass] = run;
    return true;
}
} // namespace testsupport

int main(int argc, char** argv) {
    const auto& runners = testsupport::Runners();
    const auto found = argc > 1 ? runners.find(argv[1]) : runners.end();
    if (found == runners.end()) {
        std::fprintf(stderr, "usage: %s <test class> [QtTest options]\ntest classes:\n", argv[0]);
        for (const auto& [name, run] : runners)
            std::fprintf(stderr, "  %s\n", name.c_str());
        return 2;
    }
    // The class name is taken out: QtTest sees the program and its options.
    std::vector<char*> args{argv[0]};
    args.insert(args.end(), argv + 2, argv + argc);
    args.push_back(nullptr);
    int count = argc - 1;
    return found->second(count, args.data());
}
