#include "side_pages.h"

#include <QFormLayout>
#include <QTabBar>
#include <algorithm>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "editing/scales_edit.h"
#include "tool_options_area.h"

namespace furloom::app {

namespace {

QPushButton* button(QWidget* parent, const char* name, const QString& text) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

QSpinBox* spin(QWidget* parent, const char* name, int min, int max) {
    auto* s = new QSpinBox(parent);
    s->setObjectName(QString::fromLatin1(name));
    s->setRange(min, max);
    s->setValue(100);
    return s;
}

}  // namespace

SidePages::SidePages(QWidget* parent) : QTabWidget(parent) {
    setObjectName(QStringLiteral("pgcSide"));
    setMinimumSize(200, 350);
    // Every page's tab is in sight: no scroll arrows, no shortened captions;
    // the pages are as wide as their tabs need.
    setUsesScrollButtons(false);
    setElideMode(Qt::ElideNone);

    variations_ = new QWidget(this);
    variations_->setObjectName(QStringLiteral("tabVariations"));
    {
        auto* l = new QVBoxLayout(variations_);
        tree_ = new QTreeWidget(variations_);
        tree_->setObjectName(QStringLiteral("stVariations"));
        tree_->setHeaderHidden(true);
        tree_->setAnimated(true);
        l->addWidget(tree_);
        auto* row = new QHBoxLayout;
        auto* expand = button(variations_, "btnExpand", QStringLiteral("Expand"));
        auto* collapse = button(variations_, "btnCollapse", QStringLiteral("Collapse"));
        connect(expand, &QPushButton::clicked, tree_, &QTreeWidget::expandAll);
        connect(collapse, &QPushButton::clicked, tree_, &QTreeWidget::collapseAll);
        // TO BE WIRED: the tree is filled with the variations page; until then its buttons are off.
        markNotBuilt(expand);
        markNotBuilt(collapse);
        row->addWidget(expand);
        row->addWidget(collapse);
        l->addLayout(row);
    }
    addTab(variations_, QStringLiteral("Variations"));

    auto* scales = new QWidget(this);
    scales->setObjectName(QStringLiteral("TabSheet1"));
    scales_ = scales;
    {
        auto* l = new QFormLayout(scales);
        height_ = spin(scales, "spnHeight", kMinScale, kMaxScale);
        fatness_ = spin(scales, "spnFatness", kMinScale, kMaxScale);
        applyScales_ = button(scales, "Button1", QStringLiteral("Apply"));
        l->addRow(QStringLiteral("Height:"), height_);
        l->addRow(QStringLiteral("Fatness:"), fatness_);
        l->addRow(applyScales_);
    }
    addTab(scales, QStringLiteral("Scales and sizes"));

    auto* eyes = new QWidget(this);
    eyes->setObjectName(QStringLiteral("tabEyes"));
    {
        auto* l = new QFormLayout(eyes);
        l->addRow(QStringLiteral("Left Iris Colour:"), makeColourPickerSlot(eyes, "pickLeftIris"));
        l->addRow(QStringLiteral("Right Iris Colour:"), makeColourPickerSlot(eyes, "pickRightIris"));
        l->addRow(QStringLiteral("Eyelid Colour:"), makeColourPickerSlot(eyes, "pickEyelid"));
    }
    addTab(eyes, QStringLiteral("Eyes"));

    auto* texturesPage = new QWidget(this);
    texturesPage->setObjectName(QStringLiteral("tabTextures"));
    {
        auto* l = new QVBoxLayout(texturesPage);
        textures_ = new QTableWidget(1, 2, texturesPage);
        textures_->setObjectName(QStringLiteral("grdTextures"));
        textures_->horizontalHeader()->hide();
        textures_->verticalHeader()->hide();
        textures_->setSelectionBehavior(QAbstractItemView::SelectRows);
        textures_->setColumnWidth(0, 70);
        textures_->setColumnWidth(1, 160);
        textures_->verticalHeader()->setDefaultSectionSize(90);
        textures_->setEditTriggers(QAbstractItemView::NoEditTriggers);
        l->addWidget(textures_);
        auto* row = new QHBoxLayout;
        for (auto [name, text] : {std::pair{"btnAddTexture", "Add"}, std::pair{"btnDeleteTexture", "Delete"},
                                  std::pair{"btnEditTexture", "Edit"}}) {
            QPushButton* b = button(texturesPage, name, QString::fromLatin1(text));
            markNotBuilt(b);
            row->addWidget(b);
        }
        l->addLayout(row);
    }
    addTab(texturesPage, QStringLiteral("Textures"));

    auto* ballsPage = new QWidget(this);
    ballsPage->setObjectName(QStringLiteral("tabBalls"));
    {
        auto* l = new QVBoxLayout(ballsPage);
        balls_ = new QListWidget(ballsPage);
        balls_->setObjectName(QStringLiteral("lstBalls"));
        balls_->setSelectionMode(QAbstractItemView::ExtendedSelection);
        l->addWidget(balls_);
        applyTool_ = button(ballsPage, "btnApplyTool", QStringLiteral("Apply tool to balls"));
        applyTool_->setEnabled(false);
        l->addWidget(applyTool_);
    }
    addTab(ballsPage, QStringLiteral("Balls"));
    setCurrentIndex(0);
    // Wide enough for all five tabs side by side.
    ensurePolished();
    setMinimumWidth(std::max(minimumWidth(), tabBar()->sizeHint().width() + 4));
}

}  // namespace furloom::app
