/*
 * Adapts a record set to the row interface of the report engine by passing each call on to it. The
 * adapter has no position of its own, so moving the set elsewhere moves the report too.
 */
#include "output/reportsource.h"

namespace output {

namespace {

class RecordsetSource : public platform::report::DataSource {
public:
    explicit RecordsetSource(std::shared_ptr<store::Recordset> rs) : m_rs(std::move(rs)) {}

    bool forwardOnly() const override
    {
        return m_rs && m_rs->isOpen() && m_rs->cursorType() == store::CursorType::ForwardOnly;
    }
    int recordCount() const override { return m_rs && m_rs->isOpen() ? m_rs->recordCount() : 0; }
    void moveFirst() override { m_rs->moveFirst(); }
    void moveNext() override { m_rs->moveNext(); }
    // A missing or closed set counts as ended, which keeps a loop that tests eof first away from
    // the unguarded calls.
    bool eof() const override { return !m_rs || !m_rs->isOpen() || m_rs->eof(); }
    int fieldIndex(const QString &name) const override
    {
        // An unknown column gives -1, which must not be passed on to value.
        return m_rs && m_rs->hasField(name) ? m_rs->fieldIndex(name) : -1;
    }
    QVariant value(int index) const override { return m_rs->value(index); }

private:
    std::shared_ptr<store::Recordset> m_rs;
};

} // namespace

std::shared_ptr<platform::report::DataSource> recordsetSource(std::shared_ptr<store::Recordset> rs)
{
    return std::make_shared<RecordsetSource>(std::move(rs));
}

} // namespace output
