#pragma once
// The link-label convention shared by the windows: the label under the mouse is recoloured and
// the pointer becomes the installation's hand; the background puts colours and pointer back.
// Every QLabel of the window counts as a label, whatever its role. A window that highlights keeps
// its installation folder in its "installDir" property, where the hand cursor is found.

#include <QColor>
#include <QCursor>
#include <QList>
#include <string>

class QLabel;
class QWidget;

namespace quotiva {

inline const QColor kWhite(255, 255, 255);
inline const QColor kOrange(229, 120, 51);
inline const QColor kBlack(0, 0, 0);
inline const QColor kBlue(0, 0, 255);

void SetForeColor(QLabel* label, const QColor& c);
QColor ForeColor(const QLabel* label);

// The labels of the window itself: those of a window it owns (a dialog kept hidden between its
// showings) are that window's, and keep the colours it gave them.
QList<QLabel*> OwnLabels(QWidget* window);

// Every label whose name does not begin with "hdl" black.
void ResetLabelsBlack(QWidget* window);
// Every label white.
void ResetLabelsWhite(QWidget* window);
void HighlightLabelBlue(QLabel* label, QWidget* window);
void HighlightLabelOrange(QLabel* label, QWidget* window);

// The hand cursor "graphics/finger.cur" of the installation, with its hot spot; the platform's
// pointing hand when the file is missing or unreadable. Read once per folder.
QCursor HandCursor(const std::string& installDir);

}  // namespace quotiva
