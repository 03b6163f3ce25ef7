#pragma once
#include <string>
#include <vector>

#include "platform/core/EngineConfig.h"

namespace sc {

/// Reads the flags into `config`; on a bad flag returns false with a one-line `error`.
bool ParseCommandLine(const std::vector<std::string>& args, EngineConfig& config, std::string& error);
std::string UsageText();

}  // namespace sc
