#pragma once
// A command line read through CLI11 and worded as this program words its messages: each option
// is declared with how its value is written, its words are collected as given (the last given
// wins where an option is not repeatable), and the caller converts and checks them.

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace CLI {
class App;
}

namespace velquora {

class CommandLineParser {
public:
    CommandLineParser();
    ~CommandLineParser();
    CommandLineParser(const CommandLineParser&) = delete;
    CommandLineParser& operator=(const CommandLineParser&) = delete;

    // An option that takes one value each time it is given, written as in `usage`: "--fps N".
    void addValued(const std::string& name, const std::string& usage);
    // An option without a value; `names` may add a short form: "-h,--help".
    void addFlag(const std::string& names);

    // Reads the arguments after the program name. Throws UsageError for an option missing its
    // value, a value given to a flag, and an unknown option.
    void parse(const std::vector<std::string>& args);

    bool given(const std::string& name) const;
    // The values of a valued option in the order given; empty when it was not given.
    std::vector<std::string> values(const std::string& name) const;
    // The value given last, or `fallback` when the option was not given.
    std::string last(const std::string& name, const std::string& fallback = {}) const;
    // The long names of the options given: "--scene", "--fps", "--help" …
    std::set<std::string> givenNames() const;
    // The words that are no option, in order (after "--", every word is one).
    const std::vector<std::string>& words() const { return words_; }

private:
    std::unique_ptr<CLI::App> app_;
    std::vector<std::string> valued_;
    std::vector<std::string> words_;
};

}  // namespace velquora
