#pragma once
// A small installation for the point, lane and offshore tests: the fixture installation opened as
// the program opens it, a quote state, and a fake main window that records what it was asked.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "fixture.h"
#include "tariffdata/point_window.h"
#include "tariffdata/quote_state.h"
#include "tariffdata/tariff_data.h"

namespace quotiva::testing {

// Records every request as one line of text, in order.
class FakePointWindow : public PointWindow {
public:
    std::vector<std::string> calls;

    void clearCityList() override { calls.push_back("lstCities clear"); }
    void addCityItem(const std::string& item) override { calls.push_back("lstCities add " + item); }
    void showCityList(const std::string& caption) override {
        calls.push_back("lstCities show, lblChooseCity = " + caption);
    }
    void setPointBox(bool isDest, const std::string& text) override {
        calls.push_back(std::string(isDest ? "txtdzip" : "txtOzip") + " = " + text);
    }
    void setPointCaption(bool isDest, const std::string& text) override {
        calls.push_back(std::string(isDest ? "lblDestCityState" : "lblOrigCityState") + " = " +
                        text);
    }
    void showBusyPointer() override { calls.push_back("hourglass"); }
};

using GridLine = std::array<std::int32_t, 11>;

// Rows go in with addRows() and lane bytes and grid files with the helpers before open();
// the data is then reached through td as the program reaches it.
class PointsTest : public ::testing::Test {
protected:
    void TearDown() override { CloseTariffData(td); }

    void addRows(const std::string& table, const std::vector<std::vector<Value>>& rows) {
        fx.addRows(table, rows);
    }

    void open() {
        td.installDir = fx.dir();
        LoadClassAndZipLists(td);
        OpenTariffDatabase(td);
    }

    // Writes the grid number and line number of the lane at position p of the lane files.
    // After open() the lane files are opened again: the program holds them from its open.
    void setLane(std::int32_t p, std::uint8_t grid, std::uint8_t line) {
        patchByte(fx.file("data/hmgrd.dat"), p - 1, grid);
        patchByte(fx.file("data/hmlns.dat"), p - 1, line);
        if (td.laneGrid.isOpen()) OpenLaneFiles(td);
    }

    // Writes grid file "grids/gridNN.dat" with the given lines, 44 little-endian bytes each.
    void writeGrid(const std::string& twoDigits, const std::vector<GridLine>& lines) {
        std::string bytes;
        for (const auto& line : lines)
            for (std::int32_t v : line) {
                const auto u = static_cast<std::uint32_t>(v);
                for (int shift = 0; shift < 32; shift += 8)
                    bytes.push_back(static_cast<char>((u >> shift) & 0xFF));
            }
        WriteFile(fx.file("grids/grid" + twoDigits + ".dat"), bytes);
    }

    // A grid line whose 2,000-lb column (entry 4) holds `rate2000` and whose other entries
    // tell the line apart.
    static GridLine lineWith(std::int32_t rate2000, std::int32_t tag = 0) {
        GridLine l{};
        for (int i = 0; i < 11; ++i) l[static_cast<std::size_t>(i)] = tag * 100 + i;
        l[4] = rate2000;
        return l;
    }

    FixtureInstall fx;
    TariffData td;
    QuoteState q;
    FakePointWindow window;

private:
    static void patchByte(const std::string& path, std::int64_t offset, std::uint8_t b) {
        std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(offset);
        f.put(static_cast<char>(b));
        if (!f) throw std::runtime_error("cannot patch " + path);
    }
};

}  // namespace quotiva::testing
