#pragma once

#include "csv/LedgerExportAuthorization.h"
#include "csv/LedgerExportScope.h"
#include "csv/LedgerExportSelection.h"
#include "model/LedgerSnapshot.h"

#include <QByteArray>
#include <QString>

// A prepared ledger export: the finished file text, its name, the preview counts and the
// authorization the store validates before writing. The store never renders the file again.
class LedgerExportRequest
{
public:
    // `snapshot` is the store's complete snapshot (not the member-visible one), `locale` the
    // interface locale for category names. Throws the APIError of the selection.
    LedgerExportRequest(const LedgerSnapshot &snapshot, const LedgerExportScope &scope,
                        const QString &locale);

    [[nodiscard]] const LedgerExportAuthorization &authorization() const { return m_authorization; }
    [[nodiscard]] const QString &content() const { return m_content; }
    // The bytes of the file: the UTF-8 encoding of content(), byte order mark included.
    [[nodiscard]] QByteArray fileBytes() const { return m_content.toUtf8(); }
    // "vantor-ledger-<first day>[_<last day>].csv"; the days are validated LedgerDay texts, so
    // the name never holds a path separator.
    [[nodiscard]] const QString &filename() const { return m_filename; }
    [[nodiscard]] const LedgerExportPreview &preview() const { return m_preview; }

private:
    LedgerExportRequest(const LedgerSnapshot &snapshot, const LedgerExportScope &scope,
                        const QString &locale, const LedgerExportSelection &selection);

    LedgerExportAuthorization m_authorization;
    QString m_content;
    QString m_filename;
    LedgerExportPreview m_preview;
};
