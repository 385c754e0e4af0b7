/*
 * Adds a check box to one header section by painting it over the normal section and widening that
 * section's size hint. Painting and hit-testing both take the box from checkBoxRect, so the
 * clickable area matches what is drawn. A left press inside the box sets m_pressed and is kept
 * from QHeaderView; a release inside the box then changes the state through setCheckState, which
 * emits the signal. Other mouse events go to the base class, so sorting and resizing still work.
 */
#include "ui/CheckBoxHeaderView.h"

#include <QApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionButton>

CheckBoxHeaderView::CheckBoxHeaderView(Qt::Orientation orientation, QWidget *parent)
    : QHeaderView(orientation, parent)
{
    setMouseTracking(true);
}

void CheckBoxHeaderView::setCheckColumn(int section)
{
    // Negative sections are folded into -1, so the comparison below sees them as the same "none".
    if (section < 0)
        section = -1;
    if (section == m_checkSection)
        return;
    m_checkSection = section;
    viewport()->update();
}

void CheckBoxHeaderView::setCheckState(int state)
{
    // The early return also ends the loop when a slot of checkStateChanged sets the same state
    // again.
    if (state == m_checkState)
        return;
    m_checkState = state;
    viewport()->update();
    emit checkStateChanged(state);
}

void CheckBoxHeaderView::setCheckBoxEnabled(bool enabled)
{
    if (enabled == m_boxEnabled)
        return;
    m_boxEnabled = enabled;
    // Drops a press in progress, so the release that follows doesn't toggle a disabled box.
    if (!enabled)
        m_pressed = false;
    viewport()->update();
}

QStyle *CheckBoxHeaderView::boxStyle() const { return style() ? style() : QApplication::style(); }

QRect CheckBoxHeaderView::checkBoxRect(const QRect &section) const
{
    QStyleOptionButton option;
    option.rect = section;
    QRect box = boxStyle()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, this);
    const int margin = boxStyle()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this);
    // Some styles put the indicator flush with the section's edge. With the section at 100 and a
    // margin of 2 the box then starts at 103; a box the style has already indented stays put.
    if (box.left() == section.left())
        box.translate(margin + 1, 0);
    return box;
}

int CheckBoxHeaderView::boxExtraWidth(const QRect &section) const
{
    QStyleOptionButton option;
    option.rect = section;
    const QRect box = boxStyle()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, this);
    const int margin = boxStyle()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this);
    // Counts the gap of checkBoxRect on both sides: a box 13 wide with a margin of 2 adds 13 + 2 *
    // 3 = 19.
    return box.width() + 2 * (margin + 1);
}

void CheckBoxHeaderView::drawCheckBox(QPainter *painter, const QRect &rect, QStyle::State state, int checkState) const
{
    if (rect.isEmpty())
        return;
    QStyleOptionButton option;
    option.rect = rect;
    option.state = state;
    if (checkState == Qt::Unchecked)
        option.state |= QStyle::State_Off;
    else if (checkState == Qt::PartiallyChecked)
        option.state |= QStyle::State_NoChange;
    else if (checkState == Qt::Checked)
        option.state |= QStyle::State_On;
    boxStyle()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &option, painter, this);
}

void CheckBoxHeaderView::paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const
{
    // The base class may leave pen, font or clip changed, so its painting is fenced off before the
    // box is drawn on top.
    painter->save();
    QHeaderView::paintSection(painter, rect, logicalIndex);
    painter->restore();
    if (logicalIndex != m_checkSection || m_checkSection < 0)
        return;
    painter->save();
    // Keeps the box from spilling into the neighbouring section when this one is dragged narrower
    // than the box.
    painter->setClipRect(rect);
    const QRect box = checkBoxRect(rect);
    QStyle::State state = QStyle::State_None;
    if (m_boxEnabled) {
        state |= QStyle::State_Enabled;
        if (window() && window()->isActiveWindow())
            state |= QStyle::State_Active;
        // The pointer is read at paint time. A held box looks sunken only with the pointer over
        // it, which shows whether letting go would toggle.
        if (box.contains(viewport()->mapFromGlobal(QCursor::pos()))) {
            state |= QStyle::State_MouseOver;
            if (m_pressed)
                state |= QStyle::State_Sunken;
        }
    }
    drawCheckBox(painter, box, state, m_checkState);
    painter->restore();
}

QSize CheckBoxHeaderView::sectionSizeFromContents(int logicalIndex) const
{
    QSize size = QHeaderView::sectionSizeFromContents(logicalIndex);
    if (logicalIndex == m_checkSection && m_checkSection >= 0)
        size.setWidth(size.width() + boxExtraWidth(QRect(QPoint(0, 0), size)));
    return size;
}

QRect CheckBoxHeaderView::checkSectionRect() const
{
    const int pos = sectionViewportPosition(m_checkSection);
    // A negative position alone doesn't mean hidden: a section scrolled partly out on the left has
    // one too and can still be clicked.
    if (pos < 0 && isSectionHidden(m_checkSection))
        return QRect();
    if (sectionSize(m_checkSection) <= 0)
        return QRect();
    QRect r = viewport()->rect();
    // setLeft keeps the right edge and so changes the width; the width has to be set after it.
    r.setLeft(pos);
    r.setWidth(sectionSize(m_checkSection));
    return r;
}

void CheckBoxHeaderView::mousePressEvent(QMouseEvent *event)
{
    if (m_checkSection >= 0 && m_boxEnabled && event->button() == Qt::LeftButton) {
        const QRect section = checkSectionRect();
        if (!section.isEmpty() && checkBoxRect(section).contains(event->pos()))
            m_pressed = true;
    }
    if (m_pressed) {
        event->accept();
        viewport()->update();
        return;
    }
    QHeaderView::mousePressEvent(event);
}

void CheckBoxHeaderView::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_checkSection >= 0 && m_boxEnabled && m_pressed) {
        const QRect section = checkSectionRect();
        // Partially checked goes to Checked like Unchecked does; only Checked goes to Unchecked.
        if (!section.isEmpty() && checkBoxRect(section).contains(event->pos()))
            setCheckState(m_checkState == Qt::Checked ? Qt::Unchecked : Qt::Checked);
        m_pressed = false;
        viewport()->update();
        // The press never reached the header, so neither does its release:
        // one that ends outside the box must not sort or select either.
        event->accept();
        return;
    }
    QHeaderView::mouseReleaseEvent(event);
}

void CheckBoxHeaderView::mouseMoveEvent(QMouseEvent *event) { QHeaderView::mouseMoveEvent(event); }
