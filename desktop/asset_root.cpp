/*
 * Validates an asset root and fills the shared asset catalog from its catalog.json, stopping at
 * the first failure with a message. The root is set before the catalog's path is asked for, and
 * the old catalog is cleared before the new one is read. A failure after that point does not bring
 * the earlier root or entries back.
 */
#include "asset_root.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "eng/assets.h"
#include "eng/log.h"
#include "quote.h"

namespace desk {

namespace {

namespace fs = std::filesystem;

// "line L, column C" of the parser's byte count (the offending byte is the last one read).
std::string positionOf(const std::string& text, std::size_t bytesRead) {
    const std::size_t before = std::min(bytesRead > 0 ? bytesRead - 1 : 0, text.size());
    std::size_t line = 1, column = 1;
    for (std::size_t i = 0; i < before; ++i) {
        if (text[i] == '\n') ++line, column = 1;
        else ++column;
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

}  // namespace

std::string openAssetRoot(const std::string& root) {
    std::error_code ec;
    const fs::file_status st = fs::status(root, ec);
    if (!fs::exists(st)) return "asset root " + quotePath(root) + " does not exist";
    if (!fs::is_directory(st)) return "asset root " + quotePath(root) + " is not a directory";

    auto& assets = eng::Assets::get();
    assets.setRoot(root);
    assets.catalog().clear();
    const std::string path = assets.pathOf("catalog.json");
    const fs::file_status cst = fs::status(path, ec);
    if (!fs::exists(cst)) {
        eng::logWarn("desktop", "no catalog.json under the asset root " + quotePath(root) +
                                    ": pictures without a file take the default size");
        return {};
    }
    // Linux lets a directory be opened as a file and fails only on reading, so it is caught here.
    if (fs::is_directory(cst)) return "catalog " + quotePath(path) + " is a directory";

    // Cleared so that the message cannot carry an older error.
    errno = 0;
    std::ifstream in(path, std::ios::binary);
    if (!in) return "catalog " + quotePath(path) + " cannot be opened: " + std::strerror(errno);
    std::string body;
    char chunk[1 << 16];
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0) body.append(chunk, static_cast<std::size_t>(in.gcount()));
    // Reaching the end sets only the eof and fail bits; bad means a real read error.
    if (in.bad()) return "catalog " + quotePath(path) + " cannot be read";

    try {
        // Parsed here only for the byte position of a syntax error; the catalog reads the text
        // again itself.
        const auto syntaxOnly = nlohmann::json::parse(body);
        (void)syntaxOnly;
    } catch (const nlohmann::json::parse_error& e) {
        return "catalog " + quotePath(path) + " is not valid JSON (" + positionOf(body, e.byte) + ")";
    }
    std::string why;
    if (!assets.catalog().loadText(body, &why)) return "catalog " + quotePath(path) + " rejected: " + why;
    return {};
}

}  // namespace desk
