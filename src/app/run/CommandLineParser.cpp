#include "app/run/CommandLineParser.h"

#include "app/run/MessageText.h"
#include "app/run/UsageError.h"

#include <CLI/CLI.hpp>

#include <algorithm>

namespace velquora {

namespace {

constexpr const char* WordsName = "WORDS";

}  // namespace

CommandLineParser::CommandLineParser() : app_(std::make_unique<CLI::App>()) {
    app_->set_help_flag();  // --help is an option of the program's own, with its own text
    app_->allow_extras();   // unknown options are reported below, in the program's words
    app_->option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
    app_->add_option(WordsName)->expected(-1)->allow_extra_args();
}

CommandLineParser::~CommandLineParser() = default;

void CommandLineParser::addValued(const std::string& name, const std::string& usage) {
    // One word a time, never split at commas or brackets: a value is taken as it is written.
    app_->add_option(name)->expected(1)->allow_extra_args(false)->type_name(usage);
    valued_.push_back(name);
}

void CommandLineParser::addFlag(const std::string& names) { app_->add_flag(names); }

void CommandLineParser::parse(const std::vector<std::string>& args) {
    // CLI11 reads the words from the back, and drops an empty value written inline ("--trace="),
    // which then takes the next word: pass it on as a word of its own, so that it is checked.
    std::vector<std::string> tokens;
    for (const std::string& arg : args) {
        if (arg.size() > 3 && arg.ends_with('=') &&
            std::ranges::find(valued_, arg.substr(0, arg.size() - 1)) != valued_.end()) {
            tokens.push_back(arg.substr(0, arg.size() - 1));
            tokens.emplace_back();
        } else {
            tokens.push_back(arg);
        }
    }
    std::ranges::reverse(tokens);
    try {
        app_->parse(tokens);
    } catch (const CLI::ArgumentMismatch&) {
        // Only a valued option that ends the command line has no value to take.
        const CLI::Option* option = app_->get_option_no_throw(args.back());
        if (!option) throw UsageError("option " + quoteScenarioText(args.back()) + " needs a value");
        throw UsageError("option " + args.back() + " needs a value (" + option->get_type_name() + ")");
    } catch (const CLI::ParseError& error) {
        throw UsageError(error.what());
    }
    for (const std::string& extra : app_->remaining())
        if (extra != "--") throw UsageError("unknown option " + quoteScenarioText(extra));
    for (const CLI::Option* option : app_->get_options()) {
        if (option->get_expected_max() != 0 || option->count() == 0) continue;
        // A flag given a value ("--mute=yes") carries it as its result; plain, it reads "true".
        for (const std::string& result : option->results())
            if (result != "true")
                throw UsageError("option " + option->get_name() + " takes no value, found " +
                                 quoteScenarioText(option->get_name() + '=' + result));
    }
    words_ = app_->get_option(WordsName)->results();
}

bool CommandLineParser::given(const std::string& name) const { return app_->get_option(name)->count() > 0; }

std::vector<std::string> CommandLineParser::values(const std::string& name) const {
    return app_->get_option(name)->results();
}

std::string CommandLineParser::last(const std::string& name, const std::string& fallback) const {
    const std::vector<std::string>& results = app_->get_option(name)->results();
    return results.empty() ? fallback : results.back();
}

std::set<std::string> CommandLineParser::givenNames() const {
    std::set<std::string> names;
    for (const CLI::Option* option : app_->get_options())
        if (option->count() > 0 && !option->get_positional()) names.insert(option->get_name());
    return names;
}

}  // namespace velquora
