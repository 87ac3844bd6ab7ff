// A small stand-in for the Flash runtime's folder, made by the test: what the packaging and the
// setup program look at (a script, WebAssembly, licence, npm package.json), none of it runnable.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "tests/maker/saver_build/build_fixture.h"
#include "tests/support/scratch_folder.h"

namespace tess::testing {

struct FakeFlashRuntime {
    std::string folder;
    std::vector<std::string> files;  // names, sorted
    long long bytes = 0;             // all files together
};

// `version` empty: no package.json.
inline FakeFlashRuntime MakeFakeFlashRuntime(const std::string& folder,
                                             const std::string& version = "0.6.0") {
    FakeFlashRuntime runtime{folder, {}, 0};
    std::filesystem::create_directories(folder);
    auto add = [&](const std::string& name, const std::string& bytes) {
        WriteTextFile(folder + "/" + name, bytes);
        runtime.files.push_back(name);
        runtime.bytes += static_cast<long long>(bytes.size());
    };
    add("LICENSE_MIT", "MIT licence text\n");
    add("core.ruffle.1.js", "// core " + version + "\n");
    add("f00d.wasm", std::string("\0asm", 4) + MediaBytes("wasm" + version, 30000));
    if (!version.empty())
        add("package.json", "{\"name\":\"@ruffle-rs/ruffle\",\"version\":\"" + version + "\"}");
    add("ruffle.js", "// ruffle " + version + "\n");
    return runtime;
}

}  // namespace tess::testing
