#include "bill_window_fixture.h"

#include <QAbstractItemView>
#include <QStyle>
#include <QStyleOptionComboBox>

#include "box_typing.h"

namespace quotiva::testing {

BillId StoreSimpleBill(BillStore& store, const std::string& prefix, int n, const std::string& orig,
                       const std::string& dest,
                       const std::vector<std::pair<std::string, std::string>>& lines) {
    const std::string k = std::to_string(n);
    store.SaveParty(false, 0, {"From " + k, "1 A St", "Here", orig, "", true, false, false});
    store.SaveParty(false, 0, {"To " + k, "2 B St", "There", dest, "", false, true, false});
    BillEntry e;
    e.number = prefix + k;
    e.date = "12/17/2026";
    e.shipper = "From " + k;
    e.consignee = "To " + k;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string d = "Goods " + k + "." + std::to_string(i);
        store.SaveCommodity(false, 0, {d, "10", "1", lines[i].second, false});
        e.lines[i] = {d, "1", lines[i].first};
    }
    return store.SaveBill(false, 0, e);
}

void PointerClick(QWidget* target, Qt::MouseButton button) {
    ASSERT_NE(target, nullptr);
    const std::string name = target->objectName().toStdString();
    ASSERT_TRUE(target->isVisible()) << name << " is hidden";
    ASSERT_TRUE(target->isEnabled()) << name << " is disabled";
    QWidget* window = target->window();
    const QPoint middle = target->rect().center();
    QWidget* at = window->childAt(target->mapTo(window, middle));
    ASSERT_TRUE(at == target || target->isAncestorOf(at))
        << name << " is covered by " << (at ? at->objectName().toStdString() : "nothing");
    const QPoint point = at->mapFrom(target, middle);
    QTest::mouseMove(at, point);
    // The button is down a moment, and the window runs meanwhile: what the press set going (a
    // box it took the focus from checks its entry) happens before the release.
    QTest::mousePress(at, button, Qt::NoModifier, point);
    QApplication::processEvents();
    QTest::mouseRelease(at, button, Qt::NoModifier, point);
    QApplication::processEvents();
}

void PickFromList(QComboBox* box, const QString& text) {
    ASSERT_NE(box, nullptr);
    const int index = box->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    ASSERT_GE(index, 0) << text.toStdString() << " is not in the list of "
                        << box->objectName().toStdString();
    ASSERT_TRUE(box->isVisible() && box->isEnabled()) << box->objectName().toStdString();
    // A box typed into opens its list from its arrow; another from anywhere on it.
    QStyleOptionComboBox option;
    option.initFrom(box);
    option.editable = box->isEditable();
    const QRect arrow =
        box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, box);
    const QPoint at = box->isEditable() ? arrow.center() : box->rect().center();
    ASSERT_EQ(box->window()->childAt(box->mapTo(box->window(), at)), box)
        << box->objectName().toStdString() << " is covered";
    QTest::mouseMove(box, at);
    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, at);
    QApplication::processEvents();
    QAbstractItemView* list = box->view();
    ASSERT_TRUE(list->isVisible())
        << "the list of " << box->objectName().toStdString() << " did not open";
    const QModelIndex entry = box->model()->index(index, box->modelColumn(), box->rootModelIndex());
    list->scrollTo(entry);
    const QPoint item = list->visualRect(entry).center();
    QTest::mouseMove(list->viewport(), item);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, item);
    QApplication::processEvents();
    EXPECT_FALSE(list->isVisible());
}

BillStoreWindowTest::BillStoreWindowTest() {
    ctx.msgBox = &boxes;
    store = std::make_unique<BillStore>(*ctx.td.dbTariff);
}

PartyId BillStoreWindowTest::party(const std::string& name, int role, const std::string& zip) {
    return store->SaveParty(false, 0,
                            {name, "1 Main St", "Holtsville", zip, "NY", (role & 1) != 0,
                             (role & 2) != 0, (role & 4) != 0});
}

CommodityId BillStoreWindowTest::commodity(const std::string& description,
                                           const std::string& weight, const std::string& cls) {
    return store->SaveCommodity(false, 0, {description, weight, "123", cls, false});
}

void BillStoreWindowTest::type(QLineEdit* e, const QString& t) {
    ClickAndTypeOver(e, t);
}

}  // namespace quotiva::testing
