#pragma once
// The bill-of-lading form templates of the installation: the front page, a fillable form whose
// text fields the program fills with a bill, and the terms-and-conditions page printed on the
// back. Both are drawn here (QPainter on a PDF page), then the front page gets its fields with
// qpdf; the same build gives the same bytes.

#include <string>
#include <vector>

#include "rules.h"

namespace quotiva::sampledata {

// A text field of the front page: its name, its box in PDF points (origin bottom left) and
// whether it holds several lines.
struct BillFormField {
    std::string name;
    double left, bottom, width, height;
    bool multiline;
};

// The 44 fields of the front page, in the order the program fills them.
const std::vector<BillFormField>& BillFrontFields();

// The two templates as PDF bytes.
std::string MakeBillFront();
std::string MakeBillBack();

// Writes "BL/BLFront.PDF" and "BLback.pdf" under the installation folder `root`.
void WriteBillForms(const std::string& root);

// Reads the written front template back: every field of BillFrontFields() present as a text
// field, and no other.
std::vector<Violation> VerifyBillForms(const std::string& root);

}  // namespace quotiva::sampledata
