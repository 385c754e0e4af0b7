#pragma once
#include "morvit/PRAbstractItem.h"
#include "vantor/ContactItem.h"

#include <QStringList>

// A contact record. Columns: 0 name, 1 first phone number, 2 first e-mail.
class PRContactItem : public PRAbstractItem
{
public:
    static PRContactItem *createItem();

    ContactItem &detailContent() { return m_contact; }
    const ContactItem &detailContent() const { return m_contact; }

    // The name to show: the display name, else the name parts, else the
    // nickname, else the company; empty when the record yields none.
    QString contactName() const;
    // 0 the name, 1 the first phone number, 2 the first e-mail address.
    QString readProperty(int property) const;

    // The groups the record names, sorted, each once.
    QStringList buildGroupInfo() const;
    QStringList groupInfo() const { return m_groups; }
    void setGroupInfo(const QStringList &groups) { m_groups = groups; }
    // Clears the shared list of group names seen while contacts are built.
    static void resetGropItems();
    // Every group name seen since the last reset, sorted.
    static QStringList knownGroups();

    // Fills columns, sort values, groups and the deleted flag from the record.
    void updateValues();
    bool matchesText(const QString &text) const override;

private:
    ContactItem m_contact;
    QStringList m_groups;
};
