#pragma once
// Reads the small subset of RTF the installation's guide pages are written in: paragraphs (\par),
// bold (\b, \b0), font size in half points (\fsN), groups ({ }), the escapes \\ \{ \} and \'hh;
// every other control word and the font and colour tables are skipped. The result is HTML for a
// Qt text view, which reads no RTF.

#include <QString>
#include <string>

namespace quotiva {

// The page as HTML: one <p> per paragraph, bold and sized runs as <span>s. Text outside the
// subset passes as plain text; nothing in the page can inject markup.
QString RtfSubsetToHtml(const std::string& rtf);

}  // namespace quotiva
