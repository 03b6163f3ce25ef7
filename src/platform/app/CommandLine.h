#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/core/EngineConfig.h"
#include "platform/core/Options.h"

namespace sc {

/// The engine's flags, then those added with Options::Add, then --help: the order of --help.
std::vector<const Option*> CommandLineOptions();

/// Reads the flags into `config`; on a bad flag returns false with a one-line `error`.
bool ParseCommandLine(const std::vector<std::string>& args, EngineConfig& config, std::string& error);
/// The same, setting only the flags `take` picks; the others are read and checked all the same.
bool ParseCommandLine(const std::vector<std::string>& args, EngineConfig& config, std::string& error,
                      const std::function<bool(const Option&)>& take);

/// The flags of the table, as --help prints them for `program`; `format` "markdown" gives
/// README's table, "man" a manual page in roff, anything else plain text.
std::string UsageText(const std::string& program, const std::string& format = "");

/// The flags a recording keeps of a run: what a replay needs to build the same run, and what
/// drove it, for the person reading the file.
std::vector<std::string> RecordedFlags(const EngineConfig& config);

}  // namespace sc
