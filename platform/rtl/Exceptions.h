#pragma once
// The class library's exception family. Every error the user may see carries its
// message as UTF-16 text; what() gives the same text in UTF-8 for logs and tests.

#include <QString>
#include <QByteArray>
#include <exception>

namespace rtl {

class Exception : public std::exception {
public:
    explicit Exception(QString message);
    const QString& Message() const noexcept { return message_; }
    void SetMessage(QString message);
    const char* what() const noexcept override { return utf8_.constData(); }

private:
    QString message_;
    QByteArray utf8_;
};

// A text that does not convert to a number or a date.
class EConvertError : public Exception {
    using Exception::Exception;
};
// Variant conversions and array access.
class EVariantError : public Exception {
    using Exception::Exception;
};
class EVariantTypeCastError : public EVariantError {
    using EVariantError::EVariantError;
};
class EVariantOverflowError : public EVariantError {
    using EVariantError::EVariantError;
};
class EVariantBadIndexError : public EVariantError {
    using EVariantError::EVariantError;
};
class EVariantInvalidArgError : public EVariantError {
    using EVariantError::EVariantError;
};
// An object of the wrong class where another was expected.
class EInvalidCast : public Exception {
    using Exception::Exception;
};
// Datasets, fields and providers.
class EDatabaseError : public Exception {
    using Exception::Exception;
};
// The silent exception: ends an action without any message.
class EAbort : public Exception {
    using Exception::Exception;
};

// Raises the silent exception, the usual veto of a before-event.
[[noreturn]] void Abort();

} // namespace rtl
