/*
 * Turns an argument list into values written straight into the caller's variables. The option and
 * flag calls store setters that hold references to their targets, so those variables must still
 * exist when parse runs. parse matches an argument to its option, gathers the texts that belong to
 * it and sends them through take, which runs the setter and then the checks. Targets change as
 * parsing goes along, so a refusal leaves the earlier ones already set. parseOrStop adds the
 * printing and exit codes, and help is built from the same option records.
 */
#include "engine/runner/CommandLine.h"

#include <cerrno>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>

namespace eng {

namespace {

std::string quoted(const std::string& s) { return "\"" + s + "\""; }

// The whole text must be the number: "12x" or "" is no number.
bool wholeNumber(const std::string& s, long long& out) {
  // strtoll skips leading blanks, so " 12" has to be turned away here. An empty text would
  // otherwise pass as 0, with end already on the terminator.
  if (s.empty() || s[0] == ' ' || s[0] == '\t') return false;
  char* end = nullptr;
  // strtoll sets errno on overflow but never clears it, so a stale value would refuse a good
  // number.
  errno = 0;
  out = std::strtoll(s.c_str(), &end, 10);
  return errno == 0 && *end == '\0';
}

bool number(const std::string& s, double& out) {
  if (s.empty() || s[0] == ' ' || s[0] == '\t') return false;
  char* end = nullptr;
  errno = 0;
  out = std::strtod(s.c_str(), &end);
  // A nan is the one value that differs from itself. Overflow such as "1e999" is caught by errno.
  return errno == 0 && *end == '\0' && out == out;  // no nan
}

std::string notWhole(const std::string& v) { return quoted(v) + " is not a whole number"; }
std::string notNumber(const std::string& v) { return quoted(v) + " is not a number"; }

// Drops the ".000000" std::to_string puts on every double.
std::string shortText(double v) {
  // 36 arrives as "36.000000", loses its zeros to become "36.", then its point; 0.5 ends as "0.5".
  // The search for a point keeps the zeros of a text that has none.
  std::string s = std::to_string(v);
  if (s.find('.') != std::string::npos) {
    s.erase(s.find_last_not_of('0') + 1);
    if (s.back() == '.') s.pop_back();
  }
  return s;
}

}  // namespace

// Both bounds are allowed. The check parses the text again for itself, so it does not depend on
// the target's type: with 1 to 36, "40" gives "40 is not in 1 to 36".
CommandLine::Check CommandLine::range(double lowest, double highest) {
  const std::string span = shortText(lowest) + " to " + shortText(highest);
  return {[lowest, highest, span](const std::string& v) {
            double x = 0;
            if (!number(v, x)) return notNumber(v);
            return x >= lowest && x <= highest ? std::string() : v + " is not in " + span;
          },
          span};
}

CommandLine::Check CommandLine::oneOf(std::vector<std::string> values) {
  std::string list;
  for (const auto& v : values) list += (list.empty() ? "" : ", ") + v;
  // The lambda keeps its own copies, as it runs long after this call returns. The match is exact,
  // case included.
  return {[values, list](const std::string& v) {
            for (const auto& allowed : values)
              if (v == allowed) return std::string();
            return quoted(v) + " is not one of " + list;
          },
          "one of " + list};
}

CommandLine::Check CommandLine::existingFile() {
  return {[](const std::string& v) {
            // With an error code passed in, a path that cannot be examined counts as no file
            // instead of throwing.
            std::error_code ec;
            return std::filesystem::is_regular_file(v, ec) ? std::string() : "no file " + quoted(v);
          },
          "an existing file"};
}

CommandLine::Check CommandLine::existingFolder() {
  return {[](const std::string& v) {
            std::error_code ec;
            return std::filesystem::is_directory(v, ec) ? std::string() : "no folder " + quoted(v);
          },
          "an existing folder"};
}

// Checks run in the order they were added; returning the option lets calls be chained.
CommandLine::Option& CommandLine::Option::check(Check c) {
  checks.push_back(std::move(c));
  return *this;
}

CommandLine::Option& CommandLine::Option::required() {
  needed = true;
  return *this;
}

// Meant for a list target: parse calls the setter once per value, so a single variable would keep
// just the last one. Clearing repeatable undoes what the list overload of option set, and with n
// above 1 parse refuses the `=` form.
CommandLine::Option& CommandLine::Option::values(int n, const std::string& name) {
  arguments = n;
  valueName = name;
  repeatable = false;
  return *this;
}

CommandLine::CommandLine(std::string name, std::string description)
    : name_(std::move(name)), description_(std::move(description)) {}

CommandLine::Option& CommandLine::add(const std::string& name, const std::string& help, const std::string& valueName,
                                      std::function<std::string(const std::string&)> set) {
  // Options are held by pointer so that the reference returned here stays valid when later
  // additions make the vector grow.
  options_.push_back(std::make_unique<Option>());
  Option& o = *options_.back();
  o.name = name;
  o.help = help;
  o.valueName = valueName;
  o.set = std::move(set);
  return o;
}

CommandLine::Option& CommandLine::option(const std::string& name, std::string& target, const std::string& help) {
  return add(name, help, "TEXT", [&target](const std::string& v) {
    target = v;
    return std::string();
  });
}

CommandLine::Option& CommandLine::option(const std::string& name, int& target, const std::string& help) {
  return add(name, help, "INT", [&target](const std::string& v) {
    long long x = 0;
    // 2147483648 fits a long long but not an int; it is refused before the cast could change it.
    if (!wholeNumber(v, x) || x < -2147483647LL - 1 || x > 2147483647LL) return notWhole(v);
    target = static_cast<int>(x);
    return std::string();
  });
}

CommandLine::Option& CommandLine::option(const std::string& name, long long& target, const std::string& help) {
  return add(name, help, "INT", [&target](const std::string& v) {
    long long x = 0;
    if (!wholeNumber(v, x)) return notWhole(v);
    target = x;
    return std::string();
  });
}

// The target stays as it was unless the option is given, so an empty optional tells "not given"
// apart from 0.
CommandLine::Option& CommandLine::option(const std::string& name, std::optional<long long>& target,
                                         const std::string& help) {
  return add(name, help, "INT", [&target](const std::string& v) {
    long long x = 0;
    if (!wholeNumber(v, x)) return notWhole(v);
    target = x;
    return std::string();
  });
}

CommandLine::Option& CommandLine::option(const std::string& name, std::optional<unsigned long long>& target,
                                         const std::string& help) {
  return add(name, help, "N>=0", [&target](const std::string& v) {
    // strtoull takes "-1" as the largest number: a sign is no whole number from 0.
    if (v.empty() || v.find_first_not_of("0123456789") != std::string::npos)
      return quoted(v) + " is not a whole number from 0";
    errno = 0;
    const unsigned long long x = std::strtoull(v.c_str(), nullptr, 10);
    // Only digits get this far, so the remaining failure is overflow, from 18446744073709551616
    // up.
    if (errno != 0) return quoted(v) + " is too large";
    target = x;
    return std::string();
  });
}

CommandLine::Option& CommandLine::option(const std::string& name, float& target, const std::string& help) {
  return add(name, help, "NUMBER", [&target](const std::string& v) {
    double x = 0;
    if (!number(v, x)) return notNumber(v);
    target = static_cast<float>(x);
    return std::string();
  });
}

CommandLine::Option& CommandLine::option(const std::string& name, std::optional<float>& target,
                                         const std::string& help) {
  return add(name, help, "NUMBER", [&target](const std::string& v) {
    double x = 0;
    if (!number(v, x)) return notNumber(v);
    target = static_cast<float>(x);
    return std::string();
  });
}

CommandLine::Option& CommandLine::option(const std::string& name, double& target, const std::string& help) {
  return add(name, help, "NUMBER", [&target](const std::string& v) {
    double x = 0;
    if (!number(v, x)) return notNumber(v);
    target = x;
    return std::string();
  });
}

CommandLine::Option& CommandLine::option(const std::string& name, std::vector<std::string>& target,
                                         const std::string& help) {
  Option& o = add(name, help, "TEXT", [&target](const std::string& v) {
    // Values are appended, so anything already in the target stays in front of them.
    target.push_back(v);
    return std::string();
  });
  o.repeatable = true;
  return o;
}

CommandLine::Option& CommandLine::flag(const std::string& name, bool& target, const std::string& help) {
  // The text is ignored: parse passes an empty one just to make the setter run.
  Option& o = add(name, help, "", [&target](const std::string&) {
    target = true;
    return std::string();
  });
  o.takesValue = false;
  o.repeatable = true;
  return o;
}

// takesValue stays true, so `--name=value` is accepted, while valueAlone keeps parse from reading
// the next argument.
CommandLine::Option& CommandLine::flag(const std::string& name, std::string& target, const std::string& valueAlone,
                                       const std::string& help) {
  Option& o = option(name, target, help);
  o.valueAlone = valueAlone;
  o.valueName = "[=TEXT]";
  return o;
}

// A linear search in the order of adding; of two options with one name, the first wins.
CommandLine::Option* CommandLine::find(const std::string& name) {
  for (auto& o : options_)
    if (o->name == name) return o.get();
  return nullptr;
}

// Reflects the latest parse, which resets the counts; an unknown name is simply not given.
bool CommandLine::given(const std::string& name) const {
  for (const auto& o : options_)
    if (o->name == name) return o->count > 0;
  return false;
}

// The setter comes first, so a value that a check then refuses is already in the target. The first
// complaint ends the loop.
std::string CommandLine::take(Option& o, const std::string& value) {
  std::string wrong = o.set(value);
  for (size_t i = 0; wrong.empty() && i < o.checks.size(); ++i) wrong = o.checks[i].test(value);
  return wrong;
}

CommandLine::Outcome CommandLine::parse(int argc, const char* const* argv) {
  // Errors and counts start afresh, but targets do not: a second parse adds to a list target.
  error_.clear();
  for (auto& o : options_) o->count = 0;
  // Help is what a person asks for who got the rest wrong: it goes before any refusal.
  for (int i = 1; i < argc; ++i)
    if (std::string(argv[i]) == "--help" || std::string(argv[i]) == "-h") return Outcome::Help;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // Refuses loose words, single-dash options and a bare "--", which is under three characters.
    if (arg.size() < 3 || arg.compare(0, 2, "--") != 0) {
      error_ = quoted(arg) + " is not expected: options start with --";
      return Outcome::Refused;
    }
    // The first "=" splits, so `--a=b=c` has the value "b=c" and `--a=` an empty one. Without "=",
    // substr takes the whole argument.
    const size_t eq = arg.find('=');
    const std::string name = arg.substr(0, eq);
    Option* o = find(name);
    if (!o) {
      error_ = "unknown option " + name;
      return Outcome::Refused;
    }
    std::vector<std::string> values;
    if (eq != std::string::npos) {
      if (!o->takesValue || o->arguments > 1) {
        error_ = name + (o->takesValue ? ": needs " + std::to_string(o->arguments) + " values" : ": takes no value");
        return Outcome::Refused;
      }
      values.push_back(arg.substr(eq + 1));
    } else if (o->valueAlone) {
      values.push_back(*o->valueAlone);
    } else if (!o->takesValue) {
      // One empty text, or the loop over values below would never call the flag's setter.
      values.emplace_back();
    } else {
      // The next arguments are the values, unless one is another option.
      for (int k = 0; k < o->arguments; ++k) {
        // Only a double dash stops the reading, so "-5" works as a value. A text starting with
        // "--" needs the `=` form.
        if (i + 1 >= argc || std::string(argv[i + 1]).compare(0, 2, "--") == 0) {
          error_ = name + ": needs " + (o->arguments > 1 ? std::to_string(o->arguments) + " values" : "a value");
          return Outcome::Refused;
        }
        values.push_back(argv[++i]);
      }
    }
    // Counts appearances, not values, and comes before the setters, so a refused repeat leaves the
    // target alone.
    if (++o->count > 1 && !o->repeatable) {
      error_ = name + ": given more than once";
      return Outcome::Refused;
    }
    for (const std::string& value : values)
      if (std::string wrong = take(*o, value); !wrong.empty()) {
        error_ = name + ": " + wrong;
        return Outcome::Refused;
      }
  }
  // Runs after the whole line was accepted, so a mistake in an argument is reported ahead of a
  // missing option.
  for (const auto& o : options_)
    if (o->needed && o->count == 0) {
      error_ = o->name + ": must be given";
      return Outcome::Refused;
    }
  return Outcome::Run;
}

// An empty result means carry on; a number is the exit code.
std::optional<int> CommandLine::parseOrStop(int argc, const char* const* argv) {
  switch (parse(argc, argv)) {
    case Outcome::Help:
      std::cout << help();
      return 0;
    case Outcome::Refused:
      std::cerr << name_ << ": " << error_ << " (see --help)\n";
      return 2;
    case Outcome::Run:
      break;
  }
  return std::nullopt;
}

std::string CommandLine::help() const {
  std::string out = description_ + "\n\nUsage: " + name_ + " [OPTIONS]\n\nOptions:\n";
  std::vector<std::string> heads;
  // Every head is measured before the first line is written, so the padding below cannot go
  // negative.
  size_t width = std::string("-h, --help").size();
  for (const auto& o : options_) {
    std::string head = o->name;
    // An optional value follows without a space, giving `--name[=TEXT]`.
    if (o->takesValue) head += (o->valueAlone ? "" : " ") + o->valueName;
    if (o->repeatable && o->takesValue) head += " ...";
    heads.push_back(head);
    width = std::max(width, head.size());
  }
  auto line = [&](const std::string& head, const std::string& text) {
    // With width 10, a head of 9 characters is followed by 3 spaces, so the texts line up.
    out += "  " + head + std::string(width - head.size() + 2, ' ') + text + "\n";
  };
  line("-h, --help", "Print this help and exit");
  for (size_t i = 0; i < options_.size(); ++i) {
    std::string text = options_[i]->help;
    for (const auto& c : options_[i]->checks) text += " [" + c.shows + "]";
    if (options_[i]->needed) text += " (required)";
    line(heads[i], text);
  }
  return out;
}

}  // namespace eng
