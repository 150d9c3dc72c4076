// What the value-dialog tests share: a test document bound to a calculation
// source as a module window binds it, with its undo history on, and a way to
// act on a modal window once it shows.
#pragma once

#include "DialogTestDocument.h"
#include "tests/shared/ArtefactFile.h"

#include "core/framework/CompCalcLink.h"
#include "core/windows/UMainOptions.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QWidget>

#include <functional>

#include <gtest/gtest.h>

template <class TDocument> struct TDialogBinding {
    TDialogBinding() : savedUndo(UMainOptions::MainOptions()->UndoCount()) {
        UMainOptions::MainOptions()->SetUndoCount(20);
        source.setObjectName(QStringLiteral("CalcSource1"));
        document = new TDocument;
        document->SetCalcMessages(&container);
        container.SetActive(true);
        document->Storno();
        document->SetActive(true);
        document->InitHistory();
        source.SetLinkedCalcModule(document);
    }
    ~TDialogBinding() {
        source.SetLinkedCalcModule(nullptr);
        delete document;
        UMainOptions::MainOptions()->SetUndoCount(savedUndo);
    }
    TDialogBinding(const TDialogBinding&) = delete;
    TDialogBinding& operator=(const TDialogBinding&) = delete;

    // The texts of every item, to compare whole document states.
    QStringList Texts() const {
        QStringList texts;
        for (const char* name : {"PipeClass", "DN", "PN", "PNclass", "DiP", "DaP", "TP", "p1",
                                 "pv1", "t1", "tv1", "p2nc", "P2", "EN13480Name", "EN13480No"})
            if (TCalcItem* item = document->CalcItemByName(QLatin1String(name)))
                texts << QLatin1String(name) + QLatin1Char('=') + item->GetText();
        return texts;
    }

    int32_t savedUndo;
    TCalcMessageContainer container;
    TDocument* document;
    TCalcSource source;
};

// Acts on the modal window of class TForm as soon as it shows. Any other
// modal window is rejected, so that a test never waits for ever.
template <class TForm> void WhenShown(std::function<void(TForm&)> Act) {
    QTimer::singleShot(0, [Act] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* form = qobject_cast<TForm*>(modal)) {
            Act(*form);
            if (form->isVisible()) form->reject();
            return;
        }
        ADD_FAILURE() << "no modal window of the expected class";
        if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->reject();
    });
}

// Tab captions, column headers, labels and buttons of a shown window keep
// their whole text.
inline void ExpectWhole(QWidget& Window) {
    for (QTabWidget* tabs : Window.findChildren<QTabWidget*>()) {
        const QFontMetrics metrics(tabs->tabBar()->font());
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->isTabVisible(i)) {
                EXPECT_GE(tabs->tabBar()->tabRect(i).width(),
                          metrics.horizontalAdvance(tabs->tabText(i)))
                    << tabs->tabText(i).toStdString();
            }
    }
    for (QTableView* grid : Window.findChildren<QTableView*>()) {
        if (!grid->isVisible()) continue;
        QHeaderView* header = grid->horizontalHeader();
        const QFontMetrics metrics(header->font());
        for (int c = 0; c < grid->model()->columnCount(); ++c)
            if (!grid->isColumnHidden(c) && header->isVisible()) {
                EXPECT_GE(header->sectionSize(c),
                          metrics.horizontalAdvance(
                              grid->model()->headerData(c, Qt::Horizontal).toString()))
                    << grid->objectName().toStdString() << " " << c;
            }
    }
    for (QLabel* label : Window.findChildren<QLabel*>())
        if (label->isVisible() && !label->text().isEmpty()) {
            EXPECT_GE(label->width(), QFontMetrics(label->font()).horizontalAdvance(label->text()))
                << label->text().toStdString();
        }
    for (QPushButton* button : Window.findChildren<QPushButton*>())
        if (button->isVisible()) {
            EXPECT_GE(button->width(),
                      QFontMetrics(button->font()).horizontalAdvance(button->text()))
                << button->text().toStdString();
        }
}
