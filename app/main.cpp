// The game's program. The engine exists; the game itself is not built yet, so this says so.
#include <cstdio>

int main() {
    std::puts("runner: the engine is built; the game itself is not written yet, so there is nothing to play.");
    return 0;
}
