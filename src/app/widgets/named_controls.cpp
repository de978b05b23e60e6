/*
 * Creates Qt controls with an object name and their starting state set before they are returned.
 * The parent owns each control; with a null parent the caller does. Names are read as Latin-1.
 */
#include "widgets/named_controls.h"

#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

namespace furloom::app {

QSpinBox* namedSpinBox(QWidget* parent, const char* name, int min, int max, int value) {
    auto* s = new QSpinBox(parent);
    s->setObjectName(QString::fromLatin1(name));
    // The range comes first because setValue clamps to it: under Qt's default of 0 to 99, a value
    // of 150 would become 99.
    s->setRange(min, max);
    s->setValue(value);
    return s;
}

QComboBox* namedComboBox(QWidget* parent, const char* name, const QStringList& items, int current) {
    auto* c = new QComboBox(parent);
    c->setObjectName(QString::fromLatin1(name));
    c->addItems(items);
    // The items must exist before one can be selected; -1 leaves none selected.
    c->setCurrentIndex(current);
    return c;
}

QRadioButton* namedRadioButton(QWidget* parent, const char* name, const QString& text, bool checked) {
    auto* r = new QRadioButton(text, parent);
    r->setObjectName(QString::fromLatin1(name));
    r->setChecked(checked);
    return r;
}

QPushButton* namedPushButton(QWidget* parent, const char* name, const QString& text) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

}  // namespace furloom::app
