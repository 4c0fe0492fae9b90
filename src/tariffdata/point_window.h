#pragma once
// What point resolution tells whoever shows the points: the city pick list's rows, the point box
// and caption a picked city fills, and the slower search starting. Where the focus goes next is
// the entry's to decide (rating/quote_entry.h), not the data layer's. Callers without a window
// (batch rating, bill rating, benchmarks) pass a NoPointWindow.
//
// The library stays free of widget headers, so the whole point path is tested without a display.

#include <string>

namespace quotiva {

class PointWindow {
public:
    virtual ~PointWindow() = default;

    // The city pick list: emptied, then its rows added in order.
    virtual void clearCityList() = 0;
    virtual void addCityItem(const std::string& item) = 0;
    // The pick list shown for a choice, with this caption over it.
    virtual void showCityList(const std::string& caption) = 0;

    // The origin's or the destination's point box.
    virtual void setPointBox(bool isDest, const std::string& text) = 0;
    // The city caption beside that box.
    virtual void setPointCaption(bool isDest, const std::string& text) = 0;

    // The slower postal-code search is starting.
    virtual void showBusyPointer() = 0;
};

// For callers that have no main window to update.
class NoPointWindow : public PointWindow {
public:
    void clearCityList() override {}
    void addCityItem(const std::string&) override {}
    void showCityList(const std::string&) override {}
    void setPointBox(bool, const std::string&) override {}
    void setPointCaption(bool, const std::string&) override {}
    void showBusyPointer() override {}
};

}  // namespace quotiva
