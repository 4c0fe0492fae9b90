#pragma once
// The bill editor: one stored bill of lading on display (number, date, PRO and PO numbers,
// notes, shipper, consignee, bill-to party and five commodity lines), with New B/L, Edit, Save,
// Delete (Abandon while entering or editing), Rate, Print and Done, and the tools: the party
// address book, the commodity catalogue and the print settings.
//
// One bill is on display and everything acts on it: the number box always shows the number of
// the bill shown (ShownBillId), and Rate, Print, Save, Delete and Abandon act on that bill's
// identifier, never on whatever text the box may hold. Outside add mode the number box cannot
// be changed (typing tells the user so; cutting, pasting and Delete do nothing); in add mode a
// number chosen from its list does not replace the typed one. New, Edit, Save, Delete and Done
// follow the record editor's flow. The window only moves texts between its controls and the
// bill store (src/billoflading).

#include <array>
#include <string>

#include "billoflading/bill_print_flags.h"
#include "billoflading/bill_records.h"
#include "windows/record_editor.h"

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace quotiva {

class DocumentOpener;
class LinkLabel;

class frmBL : public RecordEditorOf<BillRecords> {
    Q_OBJECT
  public:
    explicit frmBL(AppContext& ctx, QWidget* parent = nullptr);
    ~frmBL() override;

    // The number of the bill on display, as the number box showed it at the last display.
    std::string CurrentBillNumber;
    // How bills are printed, as last read or stored by the settings window.
    BillPrintFlags printFlags;
    // True while the print loop runs.
    bool BLPrinting = false;

    // Where Print writes BL.pdf and BLback.pdf (the user's own application-data folder unless a
    // caller sets another) and what opens them.
    std::string outputDir;
    DocumentOpener* opener;

    // --- Display --------------------------------------------------------------------------
    void FillPartyLists();
    void FillCommodityLists();
    // Position of the party's name in the list of its role's box (1 shipper, 2 consignee,
    // 4 bill-to); 0, the placeholder, when it is not there or for another role code.
    int PartyListIndex(PartyId id, int roleCode);
    int CommodityListIndex(CommodityId id, int line);
    void ShowBillLines(const StoredBill& bill);

    BillId ShownBillId() const { return ShownId(); }

    // --- Handlers -------------------------------------------------------------------------
    void cmbBillNbr_Click() { KeyBox_Click(); }
    void mlblBLParties_Click();
    void mlblCommodities_Click();
    void mlblConfig_Click();
    void mlblRate_Click();
    // Rates the bill on display and shows its quote until the user leaves the quote window.
    void RateBill();
    void mlblPrint_Click();
    void labParty_MouseDown(int roleCode, Qt::MouseButton button);
    void labItem_MouseDown(int index, Qt::MouseButton button);
    void txtQuantity_LostFocus(int index);
    void txtWeight_GotFocus(int index);

    // Controls, by their names.
    QComboBox* cmbBillNbr;
    QLineEdit* txtDate;
    QLineEdit* txtProNumber;
    QLineEdit* txtPONbr;
    QPlainTextEdit* txtInstructions;
    QComboBox* cmbShipper;
    QComboBox* cmbConsignee;
    QComboBox* cmbBillTo;
    std::array<QComboBox*, kBillLineCount> cmbItem{};
    std::array<QLineEdit*, kBillLineCount> txtQuantity{};
    std::array<QLineEdit*, kBillLineCount> txtWeight{};
    std::array<LinkLabel*, kBillLineCount> labItem{};
    LinkLabel* labShipper;
    LinkLabel* labConsignee;
    LinkLabel* labBillTo;
    LinkLabel* mlblRate;
    LinkLabel* mlblPrint;
    LinkLabel* mlblNew;
    LinkLabel* mlblEdit;
    LinkLabel* mlblSave;
    LinkLabel* mlblDelete;
    LinkLabel* mlblDone;
    LinkLabel* mlblBLParties;
    LinkLabel* mlblCommodities;
    LinkLabel* mlblConfig;
    QLabel* mlblTools;
    QLabel* Image1;

  protected:
    bool eventFilter(QObject* obj, QEvent* ev) override;

    void ClearForm() override;
    void ShowRecord(const StoredBill& b) override;
    // The bill on display as its controls show it.
    BillEntry Entered() const override;
    // A line's field is its box on that line; a line's class is its commodity's box.
    QWidget* FieldBox(BillField f, int line) const override;
    // Rate and Print while a bill is shown, the tools, and the number box showing the number of
    // the bill on display (nothing when none is), read-only.
    void ShownInBrowse(const StoredBill* b) override;
    void OpenForEntry(EditorMode mode) override;
    void ClearForNew() override;
    void AbandonRefused(EditorMode was) override;
    bool ConfirmDelete() override;

  private:
    void buildLines();
    bool lineEvent(QObject* obj, QEvent* ev);
    // Rates the bill on display into `q`, setting its transit days; false (after the notice)
    // when it cannot be rated (a party's code unknown, a lane without service, an offshore
    // shipper, a special-service consignee, no ocean volume for Hawaii or Puerto Rico).
    bool rateShownBill(bool specialDiscount, QuoteState& q, std::uint8_t& transitDays);
    // The ocean volume of the shipment from the ocean dimensions window; false when the window
    // was left without one.
    bool askOceanVolume();
    QComboBox* partyBox(int roleCode) const;

    AppContext& ctx_;
    BillStore store_;
    // The ocean volume (cubic feet) given for the bill on display, asked once a Rate or a print
    // run and kept while it lasts.
    std::string oceanVolume_;
};

}  // namespace quotiva
