#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/core/Log.hpp"
#include "game/data/SaveSystem.hpp"

// A fresh, empty save directory per test, with its log captured.
class SaveDirFixture : public ::testing::Test {
protected:
    SaveDirFixture() {
        auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "." + info->name();
        for (char& c : name)
            if (c == '/') c = '_';
        path = std::filesystem::temp_directory_path() / ("rg-saves-" + std::to_string(::getpid())) / name;
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~SaveDirFixture() override { std::filesystem::remove_all(path); }

    rg::SaveSystem::Dir dir(rg::SaveFileOps* ops = nullptr) const { return {path, ops, &log, &guard}; }

    std::vector<uint8_t> bytesOf(const std::string& file) const {
        std::ifstream in(path / file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    void writeFile(const std::string& file, const std::vector<uint8_t>& bytes) const {
        std::ofstream out(path / file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    bool exists(const std::string& file) const { return std::filesystem::exists(path / file); }
    // The temporary files of the five records in the directory: none once every writer is done.
    std::vector<std::string> temporaries() const {
        std::vector<std::string> found;
        for (const auto& e : std::filesystem::directory_iterator(path))
            for (const char* f :
                 {rg::SaveSystem::kCarFile, rg::SaveSystem::kCashFile, rg::SaveSystem::kWeaponFile,
                  rg::SaveSystem::kAbilityFile, rg::SaveSystem::kProgressFile})
                if (rg::SaveSystem::isTemporaryOf(e.path().filename().string(), f))
                    found.push_back(e.path().filename());
        return found;
    }

    std::filesystem::path path;
    eng::Log log;
    mutable rg::SaveSystem::Guard guard;  // as a world keeps one
    eng::Log::Capture captured{log};
};
