// The module graph in docs/architecture.md is the one the includes make: a module is a folder of a layer
// (engine/scene, game/ui) or a layer's own top files (engine, game, app). The layers point one way, and a
// change of the graph shows here with the block to paste into the document.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The quoted path of an `#include "..."` line, or empty.
std::string IncludedPath(const std::string& line) {
    const auto hash = line.find_first_not_of(" \t");
    if (hash == std::string::npos || line[hash] != '#' || line.find("include", hash) == std::string::npos)
        return {};
    // An include in angle brackets has no quote and gives an empty path, as does a quote that is
    // never closed.
    const auto open = line.find('"');
    const auto close = open == std::string::npos ? open : line.find('"', open + 1);
    // For `#include "a/b.h"` the quotes are at 9 and 15, so five characters are taken from 10 on.
    return close == std::string::npos ? std::string{} : line.substr(open + 1, close - open - 1);
}

// The words of a line, split at blanks.
std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string w; in >> w;)
        words.push_back(w);
    return words;
}

// A layer's position is its rank, which LayerOf returns and the layer test compares; the names are
// also the folders that are scanned.
const std::vector<std::string> kLayers = {"engine", "sdk", "game", "app"};  // lowest first

using Graph = std::map<std::string, std::set<std::string>>;

// "engine/scene/World.h" -> "engine/scene"; "game/GameSetup.h" -> "game".
std::string ModuleOf(const std::string& path) {
    // Deeper folders count to the second level's module: "engine/scene/x/A.h" is in
    // "engine/scene".
    const auto first = path.find('/');
    if (first == std::string::npos) return path;
    const auto second = path.find('/', first + 1);
    return second == std::string::npos ? path.substr(0, first) : path.substr(0, second);
}

// The result is -1 for a path outside the layers, which IncludeGraph uses to drop such includes.
int LayerOf(const std::string& module) {
    const std::string layer = module.substr(0, module.find('/'));
    for (size_t i = 0; i < kLayers.size(); ++i)
        if (kLayers[i] == layer) return static_cast<int>(i);
    return -1;
}

Graph IncludeGraph(const fs::path& root) {
    Graph graph;
    for (const std::string& layer : kLayers) {
        // Each layer's folder must exist under the root, or the iterator throws.
        for (const auto& entry : fs::recursive_directory_iterator(root / layer)) {
            const std::string ext = entry.path().extension().string();
            if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
            // The generic form has forward slashes on every platform, which ModuleOf relies on.
            const std::string from = ModuleOf(fs::relative(entry.path(), root).generic_string());
            // This enters the module even if it includes no other, so that it takes part in the
            // comparison with the document.
            graph[from];
            std::ifstream in(entry.path());
            for (std::string line; std::getline(in, line);) {
                const std::string included = IncludedPath(line);
                // Lines that are no include give an empty path and are skipped here too, as are
                // includes that name no folder.
                if (included.find('/') == std::string::npos) continue;
                const std::string to = ModuleOf(included);
                if (to != from && LayerOf(to) >= 0) graph[from].insert(to);
            }
        }
    }
    return graph;
}

// The edges written in the document's mermaid block ("  a --> b" lines).
Graph DocumentedGraph(const fs::path& doc) {
    Graph graph;
    std::ifstream in(doc);
    bool inBlock = false;
    for (std::string line; std::getline(in, line);) {
        const std::vector<std::string> w = Words(line);
        // The opening fence also starts with three backticks, so it has to be tested before the
        // closing one.
        if (line.rfind("```mermaid", 0) == 0)
            inBlock = true;
        else if (line.rfind("```", 0) == 0)
            inBlock = false;
        else if (!inBlock || w.empty() || w[0] == "graph")
            continue;
        else if (w.size() == 3 && w[1] == "-->")
            graph[w[0]].insert(w[2]);
        else if (w.size() == 1)
            graph[w[0]];
    }
    return graph;
}

// It writes just what DocumentedGraph reads, so a pasted block makes the two graphs equal.
std::string MermaidBlock(const Graph& graph) {
    std::ostringstream out;
    out << "```mermaid\ngraph LR\n";
    for (const auto& [from, targets] : graph) {
        if (targets.empty()) out << "  " << from << '\n';
        for (const std::string& to : targets)
            out << "  " << from << " --> " << to << '\n';
    }
    out << "```\n";
    return out.str();
}

// Every module that lies on a circle, with the circle's members (strongly connected components).
std::vector<std::vector<std::string>> Circles(const Graph& graph) {
    // This is Tarjan's algorithm: index is the order of first visits, low the earliest index found
    // reachable through modules still on the stack. With a -> b and b -> a, a gets 0 and b gets 1;
    // b's edge back lowers its low to 0, so b closes nothing and a then takes both off the stack
    // as one circle.
    std::map<std::string, int> index, low;
    std::vector<std::string> stack;
    std::set<std::string> onStack;
    std::vector<std::vector<std::string>> circles;
    int next = 0;
    std::function<void(const std::string&)> visit = [&](const std::string& v) {
        index[v] = low[v] = next++;
        stack.push_back(v);
        onStack.insert(v);
        if (auto it = graph.find(v); it != graph.end())
            for (const std::string& w : it->second) {
                if (!index.count(w)) {
                    visit(w);
                    low[v] = std::min(low[v], low[w]);
                } else if (onStack.count(w)) {
                    low[v] = std::min(low[v], index[w]);
                }
            }
        // Only the first module visited of a component keeps low equal to index; the others stay
        // on the stack for it to collect.
        if (low[v] != index[v]) return;
        std::vector<std::string> component;
        std::string w;
        do {
            w = stack.back();
            stack.pop_back();
            onStack.erase(w);
            component.push_back(w);
        } while (w != v);
        // A module alone is no circle, as IncludeGraph leaves out includes within a module.
        if (component.size() > 1) circles.push_back(component);
    };
    // One start may not reach every module, so each one not yet visited starts a search of its
    // own.
    for (const auto& [v, targets] : graph)
        if (!index.count(v)) visit(v);
    return circles;
}

// Includes between modules of the same layer pass, since only a higher rank fails.
TEST(ModuleGraph, LayersIncludeOnlyTheLayersBelowThem) {
    const Graph graph = IncludeGraph(RUNNER_SOURCE_DIR);
    for (const auto& [from, targets] : graph)
        for (const std::string& to : targets)
            EXPECT_LE(LayerOf(to), LayerOf(from)) << from << " includes the higher layer's " << to;
}

TEST(ModuleGraph, TheDocumentShowsTheGraphTheIncludesMake) {
    const fs::path root = RUNNER_SOURCE_DIR;
    const Graph actual = IncludeGraph(root);
    std::ostringstream circles;
    // Circles do not fail the test; they are only listed in the message when the graphs differ.
    for (const auto& circle : Circles(actual)) {
        circles << "  circle:";
        for (const std::string& m : circle)
            circles << ' ' << m;
        circles << '\n';
    }
    // A document that cannot be opened reads as an empty graph, so it fails here as well.
    EXPECT_EQ(DocumentedGraph(root / "docs/architecture.md"), actual)
        << "docs/architecture.md is out of date; its graph block is now:\n"
        << MermaidBlock(actual) << "include circles:\n"
        << circles.str();
}

}  // namespace
