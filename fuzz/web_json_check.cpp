/*
 * Passes the document to the shared test check and returns its verdict unchanged.
 */
#include "web_json_check.h"

#include "wasm/document_json_check.h"

namespace velorith::fuzz {

std::string WebJsonFault(const TextDocument &document)
{
    return test::DocumentJsonFault(document);
}

} // namespace velorith::fuzz
