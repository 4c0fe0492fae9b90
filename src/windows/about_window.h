#pragma once
// The About window: which edition runs (the carrier's "Version"/"currver") and the notice that
// names the tariff and the effective date its rates come from.

#include <QDialog>
#include <string>

#include "windows/app_context.h"

class QLabel;

namespace quotiva {

class LinkLabel;

// The notice to the user for the tariff's effective date.
std::string AboutNotice(const std::string& effectiveDate);

class frmAbout : public QDialog {
    Q_OBJECT
public:
    explicit frmAbout(AppContext& ctx, QWidget* parent = nullptr);

    QLabel* lblVersion;
    QLabel* lblAbout;
    LinkLabel* lblDone;

protected:
    void mouseMoveEvent(QMouseEvent* e) override;
};

}  // namespace quotiva
