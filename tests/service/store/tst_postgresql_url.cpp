// Addresses of PostgreSQL databases are read, and wrong ones refused without telling a password.
// SPDX-FileCopyrightText: 2026 The TideLoft developers
// SPDX-License-Identifier: MIT
#include "service/store/postgresql_url.h"
#include "service/store/storage_error.h"
#include "tests/support/test_main.h"

using namespace Qt::StringLiterals;
using namespace tideloft::service;

class TestPostgresqlUrl : public QObject
{
    Q_OBJECT

private slots:
    void settings_data();
    void settings();
    void usualSettingsGiveWay();
    void placeHasNoPassword_data();
    void placeHasNoPassword();
    void refused_data();
    void refused();
};

void TestPostgresqlUrl::settings_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("all") << u"postgresql://tide:loft@db.example:5433/chat?sslmode=verify-full"_s
                         << QStringList{u"user='tide'"_s, u"password='loft'"_s, u"host='db.example'"_s,
                                        u"port='5433'"_s, u"dbname='chat'"_s,   u"sslmode='verify-full'"_s};
    QTest::newRow("several hosts") << u"postgresql://one,two:5433/chat"_s
                                   << QStringList{u"host='one,two'"_s, u"port=',5433'"_s};
    QTest::newRow("IPv6") << u"postgresql://[::1]:5433,[fe80::2]/chat"_s
                          << QStringList{u"host='::1,fe80::2'"_s, u"port='5433,'"_s};
    QTest::newRow("socket") << u"postgres:///chat?host=%2Frun%2Fpostgresql"_s
                            << QStringList{u"dbname='chat'"_s, u"host='/run/postgresql'"_s};
    QTest::newRow("strange signs") << u"postgresql://a%40b:c%2Fd'\\e@h/n"_s
                                   << QStringList{u"user='a@b'"_s, u"password='c/d\\'\\\\e'"_s};
    QTest::newRow("nothing") << u"postgresql://"_s << QStringList{u"target_session_attrs='read-write'"_s};
}

void TestPostgresqlUrl::settings()
{
    QFETCH(QString, url);
    QFETCH(QStringList, expected);
    QVERIFY(isPostgresqlUrl(url));
    const QString options = parsePostgresqlUrl(url).options;
    for (const QString &setting : expected)
        QVERIFY2((u' ' + options + u' ').contains(u' ' + setting + u' '), qPrintable(options));
}

void TestPostgresqlUrl::usualSettingsGiveWay()
{
    const QString options = parsePostgresqlUrl(u"postgresql://h/n?connect_timeout=9"_s).options;
    QVERIFY(options.contains(u"connect_timeout='9'"_s));
    QCOMPARE(options.count(u"connect_timeout"_s), 1);
}

void TestPostgresqlUrl::placeHasNoPassword_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("place");
    QTest::newRow("none") << u"postgresql://tide@h/n"_s << u"postgresql://tide@h/n"_s;
    QTest::newRow("in front") << u"postgresql://tide:secret@h/n?a=b"_s << u"postgresql://tide@h/n?a=b"_s;
    QTest::newRow("behind") << u"postgresql://h/n?password=secret&a=b"_s
                            << u"postgresql://h/n?password=…&a=b"_s;
}

void TestPostgresqlUrl::placeHasNoPassword()
{
    QFETCH(QString, url);
    QFETCH(QString, place);
    QCOMPARE(parsePostgresqlUrl(url).place, place);
}

void TestPostgresqlUrl::refused_data()
{
    QTest::addColumn<QString>("url");
    QTest::newRow("semicolon") << u"postgresql://tide:secret%3Bx@h/n"_s;
    QTest::newRow("setting without a value") << u"postgresql://h/n?sslmode"_s;
    QTest::newRow("setting with a blank") << u"postgresql://h/n?a%20host=b"_s;
    QTest::newRow("port of letters") << u"postgresql://h:five/n"_s;
}

void TestPostgresqlUrl::refused()
{
    QFETCH(QString, url);
    try {
        parsePostgresqlUrl(url);
        QFAIL("The address was taken.");
    } catch (const StorageError &error) {
        QVERIFY2(!QByteArray(error.what()).contains("secret"), error.what());
    }
}

TIDELOFT_TEST_MAIN(TestPostgresqlUrl)
#include "tst_postgresql_url.moc"
