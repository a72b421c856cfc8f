/*
 * Gives a test its own save directory, a captured log and shortcuts to the raw files. Tests reach
 * the save system through dir() and check or spoil its results with the byte helpers, which go
 * round it.
 */
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/Log.hpp"
#include "game/data/SaveSystem.hpp"
#include "tests/support/TestWorld.hpp"

// A fresh, empty save directory per test, with its log captured.
class SaveDirFixture : public ::testing::Test {
  protected:
    // The result points at the fixture's log and guard, so it must not outlive the fixture. Copies
    // share that one guard, which is separate from the guard of a world saving to the same
    // directory.
    rg::SaveSystem::Dir dir(rg::SaveFileOps* ops = nullptr) const { return {path, ops, &log, &guard}; }

    // A missing file gives an empty result, just as an empty one does; exists() tells them apart.
    std::vector<uint8_t> bytesOf(const std::string& file) const {
        std::ifstream in(path / file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // Replaces the whole file without encoding, which lets a test plant a damaged record.
    void writeFile(const std::string& file, const std::vector<uint8_t>& bytes) const {
        std::ofstream out(path / file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    bool exists(const std::string& file) const { return std::filesystem::exists(path / file); }
    // The temporary files of the five records in the directory: none once every writer is done.
    std::vector<std::string> temporaries() const {
        // Looks only at the directory itself, not into folders below it.
        std::vector<std::string> found;
        for (const auto& e : std::filesystem::directory_iterator(path))
            for (const char* f :
                 {rg::SaveSystem::kCarFile, rg::SaveSystem::kCashFile, rg::SaveSystem::kWeaponFile,
                  rg::SaveSystem::kAbilityFile, rg::SaveSystem::kProgressFile})
                if (rg::SaveSystem::isTemporaryOf(e.path().filename().string(), f))
                    found.push_back(e.path().filename());
        return found;
    }

    rgtest::DataDir saves_;
    // Must stay after saves_, since members are initialised in the order they are declared.
    std::filesystem::path path = saves_.path();
    eng::Log log;
    mutable rg::SaveSystem::Guard guard;  // as a world keeps one
    // Declared after the log it listens to, so it is destroyed before it.
    eng::Log::Capture captured{log};
};
