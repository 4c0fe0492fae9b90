/*
 * Gets PDF bytes, filled or copied, from the PDF module and writes such bytes to disk. The
 * module's answer carries one text: the document when the error number is 0, otherwise the
 * description that goes into the PdfError thrown here.
 */
#include "platform_core/pdf_form.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QString>

#include "platform_core/pdf_module.h"

namespace quotiva {

namespace {

std::string documentOf(PdfModuleAnswer answer) {
    if (answer.error != 0) throw PdfError(answer.error, answer.text);
    return std::move(answer.text);
}

}  // namespace

std::string FillPdfForm(const std::string& templatePath, const std::vector<PdfFieldValue>& fields) {
    return documentOf(LoadedPdfModule().fillForm(templatePath, fields));
}

std::string CopyPdf(const std::string& templatePath) {
    return documentOf(LoadedPdfModule().copy(templatePath));
}

void SavePdfFile(const std::string& path, const std::string& bytes) {
    const QString qpath = QString::fromStdString(path);
    QSaveFile file(qpath);
    auto fail = [&](const QString& why) {
        return PdfError(kErrPdfWrite, "Could not write '" + path + "': " + why.toStdString());
    };
    if (!QDir().mkpath(QFileInfo(qpath).absolutePath()))
        throw fail(QStringLiteral("its folder cannot be made"));
    if (!file.open(QIODevice::WriteOnly)) throw fail(file.errorString());
    if (file.write(bytes.data(), static_cast<qint64>(bytes.size())) !=
        static_cast<qint64>(bytes.size()))
        throw fail(file.errorString());
    // QSaveFile writes to a temporary file until commit puts it in the target's place, so a throw
    // before that leaves the earlier file untouched.
    if (!file.commit()) throw fail(file.errorString());
}

}  // namespace quotiva
