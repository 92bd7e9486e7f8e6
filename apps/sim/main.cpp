// tolvane-sim: the headless runner.
#include <cstdio>

int main() {
    std::fprintf(stderr, "usage: tolvane-sim --data-dir DIR --frames N\n");
    return 2;
}
