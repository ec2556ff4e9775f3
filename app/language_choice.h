#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace launcher {

// The index of the translation table's language code that matches the first preferred language:
// equal names first, then equal language parts (the text before the first '-', '_' or '@'), in
// table order. 0 (the source language) when nothing matches or nothing is preferred; languages
// after the first are never looked at.
std::size_t choose_language(const std::vector<std::string>& preferred,
                            std::span<const char* const> codes);

}  // namespace launcher
