// Fixed-seed bulk sets for a control-valve calculation (liquids and gases,
// one to three points, every calculation target, the noise analysis on and
// off, or a few changed values of the first point), and the set-up that
// keeps the clock and the user out of what a document records.
#pragma once

#include "ReferenceResults.h"
#include "base/rtl/Streams.h"
#include "base/rtl/ZLib.h"
#include "core/document/UFQFile.h"
#include "core/framework/CompCalcLinkDocument.h"
#include "modules/throttling/uControlValves.h"

#include <QString>
#include <QtEndian>

namespace AutomationTest {

using TBulkRandom = ReferenceResults::TRandom<double>;

// A number as a client writes it, with six significant digits.
inline QString BulkNumber(double x) {
    return QString::number(x, 'g', 6);
}

// Switch lines count from 2 for the first status (see ControlValveLiquidCase).
inline QString BulkStatus(int status) {
    return QString::number(status + 2);
}

// The medium and the calculation target of the current case.
struct TBulkCase {
    bool Gas = false;
    teCVCanCalcRest Target = ccKv;
};

// The values of one operating point under the names of its suffix; the
// target is calculated, not given.
inline QString BulkPointLines(TBulkRandom& r, const QString& suffix, const TBulkCase& c,
                              bool choked) {
    const bool gas = c.Gas;
    const double p1 = r.Uniform(3, 30);
    const double p2 = p1 * (choked ? r.Uniform(0.15, 0.4) : r.Uniform(0.6, 0.95));
    QString lines;
    const auto add = [&lines, &suffix](const char* name, double value) {
        lines += QLatin1String(name) + suffix + u'\t' + BulkNumber(value) + u'\n';
    };
    add("t1", gas ? r.Uniform(0, 200) : r.Uniform(10, 90));
    if (c.Target != ccP1) add("P1", p1);
    if (c.Target != ccP2) add("p2", p2);
    if (c.Target != ccQm)
        add(suffix.isEmpty() ? "qm" : "Qm", gas ? r.Uniform(500, 8000) : r.Uniform(5000, 60000));
    if (c.Target != ccKv) add("kv", r.Uniform(2, 40));
    // A gas's density follows from its state; the liquid's is the first point's.
    if (gas && suffix.isEmpty()) {
        add("Kappa1", r.Uniform(1.2, 1.6));
    } else if (!gas) {
        if (suffix.isEmpty()) add("Rho1", r.Uniform(800, 1050));
        add("Pv1", choked ? p1 * r.Uniform(0.1, 0.5) : r.Uniform(0.01, 0.1));
    }
    return lines;
}

// A new case: switches and values of one to three points. Switching off the
// second point while the third is in use asks whether the third one's data
// are to be kept, and the server's answer, yes, moves them to the second
// point; ThirdPointFirst sends the third point's switch first, which avoids it.
inline QString BulkNewCaseLines(TBulkRandom& r, TBulkCase& c, bool ThirdPointFirst) {
    c.Gas = r.Chance(0.4);
    c.Target = teCVCanCalcRest(r.Pick(4));
    const bool gas = c.Gas;
    QString lines;
    lines += QStringLiteral("WhatToCalculate\t") + BulkStatus(c.Target) + u'\n';
    lines += QStringLiteral("Phase\t") + BulkStatus(gas ? phGas : phLiquid) + u'\n';
    lines += QStringLiteral("CalculatedPhase\t") + BulkStatus(gas ? cpGas : cpLiquid) + u'\n';
    lines += QStringLiteral("ValveType\t") + BulkStatus(r.Pick(4)) + u'\n';
    lines += QStringLiteral("NoiseAnalysis\t") + QString::number(r.Chance(0.5) ? 3 : 2) + u'\n';
    const int points = 1 + r.Pick(3);
    const QString second =
        QStringLiteral("Use2ndOp\t") + QString::number(points >= 2 ? 3 : 2) + u'\n';
    const QString third =
        QStringLiteral("Use3rdOp\t") + QString::number(points >= 3 ? 3 : 2) + u'\n';
    lines += ThirdPointFirst ? third + second : second + third;
    const double dnv = 25 * (1 + r.Pick(6));
    lines += QStringLiteral("DNV\t") + BulkNumber(dnv) + u'\n';
    lines += QStringLiteral("DiP\t") + BulkNumber(dnv * r.Uniform(1, 2)) + u'\n';
    lines += QStringLiteral("DiP1\t") + BulkNumber(dnv * r.Uniform(1, 2.5)) + u'\n';
    lines += QStringLiteral("kvs\t") + BulkNumber(0.016 * dnv * dnv * r.Uniform(0.4, 1.2)) + u'\n';
    lines += QStringLiteral("fl2_75\t") + BulkNumber(r.Uniform(0.5, 0.9)) + u'\n';
    lines += QStringLiteral("fd_75\t") + BulkNumber(r.Uniform(0.3, 1)) + u'\n';
    const bool choked = r.Chance(0.3);
    lines += BulkPointLines(r, QString(), c, choked);
    if (points >= 2) lines += BulkPointLines(r, QStringLiteral("Ap2"), c, choked);
    if (points >= 3) lines += BulkPointLines(r, QStringLiteral("Ap3"), c, choked);
    return lines;
}

// One to three changed values of the first point, none of them the target.
inline QString BulkValueLines(TBulkRandom& r, const TBulkCase& c) {
    const bool gas = c.Gas;
    const char* names[] = {"qm", "P1", "p2", "t1", "Rho1", "kvs"};
    const int count = 1 + r.Pick(3);
    QString lines;
    for (int i = 0; i < count; ++i) {
        const int which = r.Pick(6);
        if ((which == 0 && c.Target == ccQm) || (which == 1 && c.Target == ccP1) ||
            (which == 2 && c.Target == ccP2) || (which == 4 && gas))
            continue;
        const double value = which == 0   ? (gas ? r.Uniform(500, 8000) : r.Uniform(5000, 60000))
                             : which == 1 ? r.Uniform(8, 30)
                             : which == 2 ? r.Uniform(2, 7)
                             : which == 3 ? r.Uniform(15, 80)
                             : which == 4 ? (gas ? r.Uniform(5, 40) : r.Uniform(800, 1050))
                                          : r.Uniform(5, 80);
        lines += QLatin1String(names[which]) + u'\t' + BulkNumber(value) + u'\n';
    }
    return lines;
}

// Nothing of the clock, the user or chance in the states the document
// records: a fixed identity, creation and modification time and authors.
inline void FixIdentity(TSuperCalcModule& Document, const QString& Guid, int MaxHistoryCount) {
    Document.SetGUIDAsStr(Guid);
    Document.WhenCreated()->SetValue(45000.25);
    Document.WhenModified()->SetValue(45000.5);
    Document.SetOriginalAuthor(QStringLiteral("Tester"));
    Document.SetOriginalRevisor(QStringLiteral("Tester"));
    Document.Author()->SetText(QStringLiteral("Tester"));
    Document.Revisor()->SetText(QStringLiteral("Tester"));
    Document.SetUseHistory(true);
    Document.SetMaxHistoryCount(MaxHistoryCount);
}

// The undo state the document recorded last.
inline QByteArray LastState(TSuperCalcModule& Document) {
    TMemoryStream stream;
    Document.WriteHistory(stream);
    stream.SetPosition(0);
    const int32_t count = qFromLittleEndian(stream.ReadValue<int32_t>());
    QByteArray state;
    for (int32_t i = 0; i < count; ++i)
        state = stream.ReadBytes(qFromLittleEndian(stream.ReadValue<int32_t>()));
    return state;
}

// The payload of the calculation file the document writes, as saving writes
// it but without the revision data of the clock and the user and with the
// time of writing blanked.
inline QByteArray CalculationFile(TSuperCalcModule& Document) {
    TFQFile file;
    file.SCMToFile(
        Document.GetGUID(), [&Document](TFQFile* F, TQorBinaryTag* T) { Document.SaveToTag(F, T); },
        QString());
    TMemoryStream stream;
    file.SaveToStream(stream, false);
    QByteArray payload = ZLib::RawInflate(stream.Bytes().mid(21));
    const QByteArray saveDate("\x08SaveDate", 9);
    const qsizetype at = payload.indexOf(saveDate);
    if (at >= 0) payload.replace(at + saveDate.size() + 1, 8, QByteArray(8, '\0'));
    return payload;
}

} // namespace AutomationTest
