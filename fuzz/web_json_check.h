#pragma once
// The tests' check of the web page's JSON (tests/wasm/document_json_check.h)
// compiled on its own, without the coverage instrumentation of the rest of
// the fuzzer: a JSON reader so instrumented costs many times the reading it
// checks, and its branches would steer the fuzzer towards nothing of ours.

#include "text/text_document.h"

#include <string>

namespace velorith::fuzz {

// What is wrong with the page's JSON for `document`; empty when nothing is.
std::string WebJsonFault(const TextDocument &document);

} // namespace velorith::fuzz
