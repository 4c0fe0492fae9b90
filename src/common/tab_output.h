#pragma once
// A page of text laid out at tab columns, the way the printed reports are written: items go at
// Tab(n), a character column of the current font counted from 1; a tab left of the current
// position moves to that column on the next line. An item padded on the left with blanks to a
// width, and an amount, fill as many columns as they have characters, their text at the right:
// padded items and amounts of one width end together whatever their glyphs. The printer layer
// implements it over the platform's printer; reports write to it without knowing where the text
// goes.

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

    // Narrows the columns, in the current font and every later one, so that `columns` columns
    // of the current font fit across the printable width; columns never widen. A report whose
    // widest line would run off the page calls it once, before it prints. Outputs without a
    // page width ignore it.
    virtual void FitColumns(int columns) { (void)columns; }

    // Text colour (0xRRGGBB) for what follows; outputs without colour ignore it.
    virtual void SetColor(unsigned rgb) { (void)rgb; }
    // Paints a picture file at the page's top left corner without moving the text position;
    // outputs without pictures ignore it.
    virtual void PaintPicture(const std::string& path) { (void)path; }
};

}  // namespace quotiva
