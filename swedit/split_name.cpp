/*
 * Takes a DOS file name apart from its right end and joins such parts into a path again.
 * split_name cuts off the extension, then the base name, then divides what is left at the colon.
 * It measures the parts before it stores one, so the caller gets either the complete set or empty
 * strings. path_of does the joining, and compose_path adds the size limit.
 */
#include "swedit/split_name.h"

#include <cstring>
#include <string>

static bool is_separator(char c) {
    return c == '\\' || c == '/' || c == ':';
}

static void clear(char* part) {
    if (part) part[0] = '\0';
}

// Stores the part when the output is wanted; false when it does not fit.
static bool store(char* out, int size, const std::string& part) {
    if (part.size() >= static_cast<size_t>(size)) return false;
    if (out) std::memcpy(out, part.c_str(), part.size() + 1);
    return true;
}

bool split_name(const char* text, char* drive, char* directory, char* base, char* extension) {
    clear(drive), clear(directory), clear(base), clear(extension);
    std::string rest = text ? text : "";
    if (rest.size() > SPLIT_TEXT_MAX) return false;
    std::string ext, name, dev, dir;
    for (size_t i = rest.size(); i-- > 0;) {
        // A dot left of the last separator belongs to a directory, so "a.b\c" has no extension. In
        // "x.tar.gz" only "gz" is cut off.
        if (is_separator(rest[i])) break;
        if (rest[i] == '.') {
            ext = rest.substr(i + 1);
            rest.resize(i);
            break;
        }
    }
    size_t sep = rest.find_last_of("\\/:");
    if (sep == std::string::npos) {
        name = rest;
    } else {
        name = rest.substr(sep + 1);
        rest.resize(sep + 1);
        size_t colon = rest.rfind(':');
        dev = colon == std::string::npos ? "" : rest.substr(0, colon + 1);
        dir = colon == std::string::npos ? rest : rest.substr(colon + 1);
        // "c:\dos\f.exe" gives the directory "\dos", but in "c:\f.exe" the lone "\" must stay,
        // since it means the root.
        if (dir.size() > 1 && (dir.back() == '\\' || dir.back() == '/')) dir.pop_back();
    }
    // With a null output store only measures, so parts the caller did not ask for can still refuse
    // the name.
    bool fits = store(nullptr, DRIVE_PART, dev) && store(nullptr, DIR_PART, dir) &&
                store(nullptr, BASE_PART, name) && store(nullptr, EXT_PART, ext);
    if (!fits) return false;
    store(drive, DRIVE_PART, dev);
    store(directory, DIR_PART, dir);
    store(base, BASE_PART, name);
    store(extension, EXT_PART, ext);
    return true;
}

std::string path_of(const char* drive, const char* directory, const char* base,
                    const char* extension) {
    std::string path = drive;
    if (!path.empty() && path.back() != ':') path += ':';
    path += directory;
    std::string dir = directory;
    if (!dir.empty() && !is_separator(dir.back())) path += '\\';
    return path + base + "." + extension;
}

bool compose_path(const char* drive, const char* directory, const char* base, const char* extension,
                  char* out, int size) {
    out[0] = '\0';
    return store(out, size, path_of(drive, directory, base, extension));
}
