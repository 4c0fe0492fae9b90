#pragma once
// A page of text laid out at tab columns, the way the printed reports are written: items go at
// Tab(n), a character column of the current font counted from 1; a tab left of the current
// position moves to that column on the next line. The printer layer implements it over the
// platform's printer; reports write to it without knowing where the text goes.

#include <string>

namespace quotiva {

class TabOutput {
public:
    virtual ~TabOutput() = default;
    // Font name, size in points, weight and slant for what follows; columns are measured in the
    // current font.
    virtual void SetFont(const std::string& name, double points, bool bold, bool italic) = 0;
    virtual void SetUnderline(bool on) = 0;
    // Text at column `tab` of the current line, or of the next line when the position is already
    // past that column; the position then follows the text.
    virtual void PrintAt(int tab, const std::string& text) = 0;
    // Text at the current position.
    virtual void Print(const std::string& text) = 0;
    // Ends the current line (an empty line when nothing was printed on it).
    virtual void EndLine() = 0;
    virtual void NewPage() = 0;
    // Ends the document; what was printed goes to the printer.
    virtual void EndDoc() = 0;

    // Text colour (0xRRGGBB) for what follows; outputs without colour ignore it.
    virtual void SetColor(unsigned rgb) { (void)rgb; }
    // Paints a picture file at the page's top left corner without moving the text position;
    // outputs without pictures ignore it.
    virtual void PaintPicture(const std::string& path) { (void)path; }
};

}  // namespace quotiva
