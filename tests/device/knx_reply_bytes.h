#pragma once

// Bytes of the frames a test's server sends to the KNX session.

#include <QByteArray>

#include <initializer_list>

inline QByteArray Bytes(std::initializer_list<int> values)
{
    QByteArray b;
    for (int v : values)
        b.append(static_cast<char>(v));
    return b;
}

// A reply of the given body, with its length prefix.
inline QByteArray ReplyFrame(const QByteArray& body)
{
    return Bytes({(int(body.size()) >> 8) & 0xFF, int(body.size()) & 0xFF}) + body;
}
