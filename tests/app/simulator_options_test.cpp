// voskara-sim's own options among the words of the program it runs: which
// --model makes the virtual calculator a model and which is the command
// line's, and the options taken wherever they stand.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/leading_options.h"

namespace {

using Words = std::vector<std::string>;

struct Taken {
  bool ok = false;
  std::map<std::string, std::string> values;
  Words rest;  // without the program's name
};

Taken Take(Words words) {
  words.insert(words.begin(), "voskara-sim");
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  app::LeadingOptions options;
  Taken taken;
  taken.ok = app::TakeSimulatorOptions(static_cast<int>(argv.size()), argv.data(), options);
  taken.values = options.values;
  for (int k = 1; k < options.restCount(); ++k) taken.rest.emplace_back(options.rest[static_cast<size_t>(k)]);
  return taken;
}

TEST(SimulatorOptions, TheFirstModelIsTheCalculatorsAndOneAfterAPortOrCommandTheCommandLines) {
  const struct {
    Words words;
    std::map<std::string, std::string> values;
    Words rest;
  } cases[] = {
      {{"--model", "89", "-6", "ready"}, {{"--model", "89"}}, {"-6", "ready"}},
      {{"--calc", "c", "--model", "89", "-6", "ready"}, {{"--calc", "c"}, {"--model", "89"}}, {"-6", "ready"}},
      // After the port switch or the command: voskara's --model, auto too.
      {{"-6", "--model", "89", "ready"}, {}, {"-6", "--model", "89", "ready"}},
      {{"--model", "89", "-6", "--model", "auto", "list"}, {{"--model", "89"}}, {"-6", "--model", "auto", "list"}},
      {{"list", "--model", "92p"}, {}, {"list", "--model", "92p"}},
      // No command line: the full-screen program has no --model of its own.
      {{"-6", "--model", "89"}, {{"--model", "89"}}, {"-6"}},
      {{"-6", "--model", "89", "--calc", "c"}, {{"--calc", "c"}, {"--model", "89"}}, {"-6"}},
      {{"--serve", "link", "--model", "v200"}, {{"--serve", "link"}, {"--model", "v200"}}, {}},
      // The others count wherever they stand.
      {{"-6", "--calc", "c", "--fault", "full", "send", "a.92P", "--trace", "t"},
       {{"--calc", "c"}, {"--fault", "full"}, {"--trace", "t"}},
       {"-6", "send", "a.92P"}},
      // A --model that lacks its value after the port is the command line's to refuse.
      {{"-6", "--model"}, {}, {"-6", "--model"}},
  };
  for (const auto& c : cases) {
    const Taken taken = Take(c.words);
    std::string said;
    for (const std::string& word : c.words) said += word + " ";
    ASSERT_TRUE(taken.ok) << said;
    EXPECT_EQ(taken.values, c.values) << said;
    EXPECT_EQ(taken.rest, c.rest) << said;
  }
}

TEST(SimulatorOptions, AnOptionOfItsOwnWithoutItsValueIsRefused) {
  for (const Words& words : {Words{"--model"}, Words{"-6", "ready", "--calc"}, Words{"--fault"}})
    EXPECT_FALSE(Take(words).ok) << words.front();
}

}  // namespace
