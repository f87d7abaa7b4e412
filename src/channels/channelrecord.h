#pragma once

#include <QString>

#include <memory>
#include <optional>

// The three kinds of channel a channel node can hold.
enum class ChannelKind { Modbus, Virtual, Constant };

// "ModbusChannel", "VirtualChannel" or "ConstantChannel": the tag a channel row
// sends with its selection and by which the property sheet is chosen.
QString channelKindTag(ChannelKind kind);

// The fields of one channel as stored in the channels file. Plain data: the
// editor changes the fields in place. A field without value is std::nullopt.
// Which fields a kind uses: Modbus and virtual channels all but textValue,
// constants only name, alias, type (10) and fractionSize (0).
class ChannelRecord {
public:
    virtual ~ChannelRecord() = default;
    ChannelKind kind() const { return m_kind; }

    QString name;
    QString alias; // empty when the channel has none
    std::optional<qint64> type;
    std::optional<qint64> period;
    std::optional<qint64> fractionSize;
    std::optional<double> journalDelta;
    std::optional<QString> journalTimeout;
    std::optional<qint64> checkDangerPeriod;
    std::optional<QString> dangerFormula;
    std::optional<QString> dangerSound;
    std::optional<qint64> dangerSoundPause;
    std::optional<QString> readFormula;
    std::optional<QString> writeFormula;
    std::optional<qint64> displayMode;

protected:
    explicit ChannelRecord(ChannelKind kind) : m_kind(kind) {}
    ChannelRecord(const ChannelRecord&) = default;
    ChannelRecord& operator=(const ChannelRecord&) = default;

private:
    ChannelKind m_kind;
};

// A register of the connection's device.
class ModbusChannel : public ChannelRecord {
public:
    ModbusChannel() : ChannelRecord(ChannelKind::Modbus) {}
    std::optional<qint64> address;
};

// A value computed by formulas; address and type are never set by the program.
class VirtualChannel : public ChannelRecord {
public:
    VirtualChannel() : ChannelRecord(ChannelKind::Virtual) {}
    std::optional<qint64> address;
};

// A fixed text value.
class ConstantChannel : public ChannelRecord {
public:
    ConstantChannel() : ChannelRecord(ChannelKind::Constant)
    {
        type = 10;
        fractionSize = 0;
    }
    QString textValue;
};

using ChannelRecordPtr = std::shared_ptr<ChannelRecord>;

// alias + "~" + name when there is an alias, else the name: the row's text and
// the visible form of the aliased key.
QString channelLabel(const ChannelRecord& record);
