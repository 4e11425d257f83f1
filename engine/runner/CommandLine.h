#pragma once
// Options by long name for the executables: `--name value` or `--name=value`, flags, a flag
// with an optional value, and checks on the text given. Small on purpose: a whole command-line
// library was the largest part of the game's executable, for one command line.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace eng {

class CommandLine {
 public:
  // Says what is wrong with a value (e.g. "not in 1 to 36"), or nothing when it is fine.
  struct Check {
    std::function<std::string(const std::string& value)> test;
    std::string shows;  // in the help, after the option's value, e.g. "1 to 36"
  };
  static Check range(double lowest, double highest);
  static Check oneOf(std::vector<std::string> values);
  static Check existingFile();
  static Check existingFolder();

  class Option {
   public:
    Option& check(Check c);
    // The option must be given.
    Option& required();
    // A list option given once with this many values (e.g. `--from-code CODE OUT`).
    Option& values(int n, const std::string& valueName);

   private:
    friend class CommandLine;
    std::string name, help, valueName;
    // Takes the text given; returns what is wrong with it, or nothing.
    std::function<std::string(const std::string&)> set;
    std::vector<Check> checks;
    bool takesValue = true;
    bool repeatable = false;
    bool needed = false;
    std::optional<std::string> valueAlone;  // a flag's value when given without one
    int arguments = 1;
    int count = 0;
  };

  CommandLine(std::string name, std::string description);
  CommandLine(const CommandLine&) = delete;
  CommandLine& operator=(const CommandLine&) = delete;

  Option& option(const std::string& name, std::string& target, const std::string& help);
  Option& option(const std::string& name, int& target, const std::string& help);
  Option& option(const std::string& name, long long& target, const std::string& help);
  Option& option(const std::string& name, float& target, const std::string& help);
  Option& option(const std::string& name, double& target, const std::string& help);
  Option& option(const std::string& name, std::optional<long long>& target, const std::string& help);
  Option& option(const std::string& name, std::optional<unsigned long long>& target, const std::string& help);
  Option& option(const std::string& name, std::optional<float>& target, const std::string& help);
  // Repeatable: every value given, in order.
  Option& option(const std::string& name, std::vector<std::string>& target, const std::string& help);
  Option& flag(const std::string& name, bool& target, const std::string& help);
  // `--name` alone sets valueAlone, `--name=value` sets the value (never the next argument).
  Option& flag(const std::string& name, std::string& target, const std::string& valueAlone, const std::string& help);

  enum class Outcome { Run, Help, Refused };
  // Sets the targets; on Refused, error() says what was wrong in one line naming the option.
  Outcome parse(int argc, const char* const* argv);
  const std::string& error() const { return error_; }
  // Parses as above; after --help (printed) or a refusal (one line "NAME: what (see --help)" on
  // the error stream) returns the exit code to stop with: 0 or 2.
  std::optional<int> parseOrStop(int argc, const char* const* argv);
  bool given(const std::string& name) const;
  // The description and every option with its help.
  std::string help() const;

 private:
  Option& add(const std::string& name, const std::string& help, const std::string& valueName,
              std::function<std::string(const std::string&)> set);
  Option* find(const std::string& name);
  std::string take(Option& o, const std::string& value);

  std::string name_, description_, error_;
  std::vector<std::unique_ptr<Option>> options_;
};

}  // namespace eng
