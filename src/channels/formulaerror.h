#pragma once

#include <QString>

#include <exception>

// A fault in making or evaluating a formula; the message is the text the user may see.
class FormulaError : public std::exception {
public:
    explicit FormulaError(QString message) : m_message(std::move(message)) {}
    // The message followed by " at character position " and the 1-based position.
    static FormulaError at(const QString& message, int position)
    {
        return FormulaError(message + QStringLiteral(" at character position ") + QString::number(position));
    }

    const QString& message() const { return m_message; }
    const char* what() const noexcept override { return "formula error"; }

private:
    QString m_message;
};
