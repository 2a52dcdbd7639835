// Loads the vocabulary of a folder into a drill and exits: run under bench/run, which takes its
// wall time and its peak resident memory.
#include "core/drill.h"
#include "platform/random.h"
#include "support/memoryview.h"

#include <cstdio>

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: loadpeak FOLDER\n");
        return 2;
    }
    quendril::test::MemoryView view;
    quendril::SystemRandom random;
    quendril::Drill drill(view, random, argv[1]);
    drill.tab.assign(1, '\t'); // as the drill starts itself
    const auto error = drill.LoadVocabFiles();
    std::printf("%zu nouns, %zu verbs%s\n", drill.listNouns.size(), drill.listVerbs.size(),
                error ? " (load reported a problem)" : "");
    return 0;
}
