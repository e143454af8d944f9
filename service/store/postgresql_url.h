// The address of a PostgreSQL database.
// SPDX-FileCopyrightText: 2026 The TideLoft developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

namespace tideloft::service
{

/// `postgresql://USER:PASSWORD@HOST:PORT,HOST:PORT/NAME?KEY=VALUE&KEY=VALUE`, of which everything but the
/// scheme may be missing.
struct PostgresqlUrl {
    QString options; ///< as libpq takes them, each value in quotes
    QString place;   ///< the address without a password
};

/// True for what begins like such an address.
bool isPostgresqlUrl(const QString &text);

/// What the address does not say is set so that a dead server is noticed within seconds, and so that of
/// several hosts the one is found that may be written. Throws StorageError when the address is none.
PostgresqlUrl parsePostgresqlUrl(const QString &text);

} // namespace tideloft::service
