/*
 * Carries CSV text between bytes and a file without altering it. fromBytes decodes bytes into
 * `content`, bytes() encodes it again, and writeTo saves that encoding through a temporary file
 * that replaces the target only on commit.
 */
#include "shared/DividendCSVDocument.h"

#include <QSaveFile>
#include <QStringDecoder>

DividendCSVDocument DividendCSVDocument::fromBytes(const QByteArray &bytes)
{
    // The byte-order mark stays in the text: the saved file must hold the store's bytes exactly.
    QStringDecoder decoder(QStringDecoder::Utf8,
                           QStringDecoder::Flag::Stateless
                               | QStringDecoder::Flag::ConvertInitialBom);
    // decode() does its work when its result is converted to a QString, so the type must be
    // spelled out here. With `auto` the error check below would run before any decoding.
    QString text = decoder.decode(bytes);
    // Invalid bytes leave replacement characters in the text, and saving those would change the
    // data, so the whole text is dropped. Empty input also gives empty content, so content alone
    // doesn't tell the two apart.
    if (decoder.hasError())
        return {};
    return { std::move(text) };
}

QByteArray DividendCSVDocument::bytes() const
{
    return content.toUtf8();
}

bool DividendCSVDocument::writeTo(const QString &path) const
{
    // QSaveFile writes beside the target and renames on commit, so an existing file at `path`
    // survives a failure.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray data = bytes();
    // Catches both a short write and the -1 of a failed one, since neither equals the size.
    if (file.write(data) != data.size()) {
        file.cancelWriting();
        return false;
    }
    // Nothing appears at `path` before this call. It can still fail, for example when the last
    // data can't be flushed, so its result is the answer to the caller.
    return file.commit();
}
