// What only a server does: it is shared by many, goes away and comes back, and tells some to try again.
// SPDX-FileCopyrightText: 2026 The TideLoft developers
// SPDX-License-Identifier: MIT
#include "service/store/facts.h"
#include "service/store/invitations.h"
#include "service/store/maintenance.h"
#include "service/store/messages.h"
#include "service/store/schema.h"
#include "service/store/users.h"
#include "tests/service/postgresql_cluster.h"
#include "tests/service/store/written_change.h"
#include "tests/support/test_main.h"

#include <atomic>
#include <csignal>
#include <thread>

using namespace Qt::StringLiterals;
using namespace tideloft::service;
using namespace tideloft::tests;

class TestPostgresqlEngine : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { cluster = std::make_unique<PostgresqlCluster>(); }
    void init() { place = cluster->newPlace(); }
    void cleanupTestCase() { cluster.reset(); }
    void everySignIsKept_data();
    void everySignIsKept();
    void manyMayStartAtOnce();
    void readersCannotWrite();
    void conflictsAreTriedAgain();
    void nothingIsKeptInMemory();
    void connectionThatWasLostIsOpenedAgain();
    void transactionEndsWithItsConnection();
    void addressWithNobodyBehindIsRefused();
    void innerTransactionLeavesTheLocksOfTheOuter();
    void messageTakesFewStatements();
    void rowsThatReferToNothingAreFound_data();
    void rowsThatReferToNothingAreFound();

private:
    std::unique_ptr<PostgresqlCluster> cluster;
    QString place;
};

void TestPostgresqlEngine::everySignIsKept_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << QString();
    QTest::newRow("zero") << QString(u"a"_s + QChar(0) + u"b"_s);
    QTest::newRow("the sign that stands for zero") << u"\uFDD0 \uFDD00 \uFDD01"_s;
    QTest::newRow("both") << QString(u"\uFDD0"_s + QChar(0) + u"1"_s);
    QTest::newRow("quotes and slashes") << u"it's \\' \"x\" \\x41 \\\\ ? $1 :a"_s;
    QTest::newRow("emoji") << u"\U0001F44B"_s;
}

void TestPostgresqlEngine::everySignIsKept()
{
    QFETCH(QString, text);
    Store database(place);
    addUser(database, u"alice"_s, "hash", 1);
    const User alice = findUser(database, u"alice"_s).value();
    setBio(database, alice, text);
    QCOMPARE(profileOf(database, alice).bio, text);
    QCOMPARE(database.number(u"SELECT length(CAST(bio AS BLOB)) FROM users"_s), text.toUtf8().size());
    QVERIFY(database.run(u"SELECT 1 FROM users WHERE bio = ?"_s, {text}).next());
}

void TestPostgresqlEngine::manyMayStartAtOnce()
{
    std::atomic<int> started = 0;
    std::vector<std::thread> threads;
    threads.reserve(6);
    for (int i = 0; i < 6; ++i) {
        threads.emplace_back([&] {
            Store database(place);
            addInvitation(database, u"zoe"_s, 1);
            ++started;
        });
    }
    for (std::thread &thread : threads)
        thread.join();
    QCOMPARE(started.load(), 6);
    Database database(place);
    requireCurrentVersion(database);
    QCOMPARE(invitations(database).size(), 1);
}

void TestPostgresqlEngine::readersCannotWrite()
{
    const Store made(place);
    Database reader(place, Database::Access::ReadOnly);
    QVERIFY_THROWS_EXCEPTION(StorageError, addInvitation(reader, u"zoe"_s, 1));
    QCOMPARE(reader.number(u"SELECT count(*) FROM invitations"_s), 0);
}

// With this setting the server refuses whatever would not be as if one came after the other.
void TestPostgresqlEngine::conflictsAreTriedAgain()
{
    constexpr int count = 60;
    StoreSettings settings{place + u"%20-cdefault_transaction_isolation%3Dserializable"_s};
    settings.writers = 3;
    std::atomic<int> attempts = 0;
    {
        StoreThreads store(settings);
        QList<std::shared_ptr<WriteOutcome>> told;
        for (int i = 0; i < count; ++i)
            told << write(store, [&attempts](Database &database) {
                ++attempts;
                setFact(database, u"sum"_s,
                        database.number(u"SELECT value FROM facts WHERE name = 'sum'"_s) + 1);
            });
        for (const auto &each : told)
            QVERIFY(isStored(each));
    }
    Database database(place);
    QCOMPARE(database.number(u"SELECT value FROM facts WHERE name = 'sum'"_s), count);
    QVERIFY2(attempts > count, "Nobody met anybody, so nothing was tried again.");
}

void TestPostgresqlEngine::nothingIsKeptInMemory()
{
    StoreThreads store({place});
    QVERIFY(isStored(write(store, [](Database &database) {
        database.afterCommit([](StoreCache &cache) { cache.versions.replace({1, u"x"_s}, 5); });
    })));
    store.cache().versions.learn({1, u"y"_s}, 5, store.cache().versions.generation());
    QVERIFY(!store.cache().versions.find({1, u"x"_s}));
    QVERIFY(!store.cache().versions.find({1, u"y"_s}));
}

void TestPostgresqlEngine::connectionThatWasLostIsOpenedAgain()
{
    Store database(place);
    addInvitation(database, u"zoe"_s, 1);
    const QString end =
        u"SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE pid <> pg_backend_pid()"
        " AND backend_type = 'client backend'"_s;
    QVERIFY(cluster->run(end));
    QCOMPARE(invitations(database).size(), 1); // which loses nothing when it comes twice
    QVERIFY(cluster->run(end));
    try { // and this may have been done
        addInvitation(database, u"yan"_s, 1);
        QFAIL("It was repeated.");
    } catch (const StorageError &error) {
        QCOMPARE(error.kind(), Trouble::Gone);
        QVERIFY(error.isTemporary());
    }
    QVERIFY(addInvitation(database, u"yan"_s, 1));
}

void TestPostgresqlEngine::transactionEndsWithItsConnection()
{
    Store database(place);
    {
        Transaction transaction(database);
        addInvitation(database, u"zoe"_s, 1);
        cluster->stop(SIGQUIT);
        QVERIFY_THROWS_EXCEPTION(StorageError, addInvitation(database, u"yan"_s, 1));
        QVERIFY_THROWS_EXCEPTION(StorageError, transaction.commit());
    }
    QVERIFY_THROWS_EXCEPTION(StorageError, invitations(database));
    cluster->start();
    QTRY_VERIFY([&] {
        try {
            return invitations(database).isEmpty();
        } catch (const StorageError &error) {
            return !error.isTemporary();
        }
    }());
    QVERIFY(addInvitation(database, u"zoe"_s, 1));
}

void TestPostgresqlEngine::addressWithNobodyBehindIsRefused()
{
    try {
        const Store database(u"postgresql://tide:secret@127.0.0.1:1/chat"_s);
        QFAIL("It was opened.");
    } catch (const StorageError &error) {
        const QByteArray said = error.what();
        QVERIFY2(said.contains("postgresql://tide@127.0.0.1:1/chat") && !said.contains("secret"), said);
    }
}

// Another connection waits for the row until the outermost transaction has ended.
void TestPostgresqlEngine::innerTransactionLeavesTheLocksOfTheOuter()
{
    Store database(place);
    addUser(database, u"alice"_s, "hash", 1);
    const User alice = findUser(database, u"alice"_s).value();
    const Transaction whole(database);
    lockUser(database, alice);
    {
        const Transaction part(database);
        setFact(database, u"undone"_s, 1);
    }
    Database other(place);
    other.run(u"SET lock_timeout = '50ms'"_s);
    QVERIFY_THROWS_EXCEPTION(StorageError, lockUser(other, alice));
}

// Each is a way to the server and back. What is repeated was prepared with the first message.
void TestPostgresqlEngine::messageTakesFewStatements()
{
    StoreSettings settings{PostgresqlCluster::logged(place)};
    settings.writers = 1;
    StoreThreads store(settings);
    const auto statementsOf = [&](const QString &nonce) {
        const qsizetype before = cluster->statements();
        const auto told = write(store, [nonce](Database &database) {
            const User alice = findUser(database, u"alice"_s).value();
            const User bob = findUser(database, u"bob"_s).value();
            storeMessage(database, alice, bob, {u"x"_s, nonce, u"[]"_s, u"[]"_s, true, 1}, {9, 99, 9});
        });
        return isStored(told) ? cluster->statements() - before : -1;
    };
    QVERIFY(isStored(write(store, [](Database &database) {
        addUser(database, u"alice"_s, "hash", 1);
        addUser(database, u"bob"_s, "hash", 1);
    })));
    QVERIFY(statementsOf(u"one"_s) > 0);
    // Two find the users; then begin, lock, look, three changes, commit.
    QCOMPARE(statementsOf(u"two"_s), 9);
}

void TestPostgresqlEngine::rowsThatReferToNothingAreFound_data()
{
    QTest::addColumn<QString>("statement");
    QTest::addColumn<QStringList>("problems");
    QTest::newRow("nothing is missing") << u"SELECT 1"_s << QStringList();
    QTest::newRow("message") << u"DELETE FROM messages"_s
                             << QStringList{u"2 conversations have no last message"_s};
    QTest::newRow("sender") << u"DELETE FROM users WHERE name = 'alice'"_s
                            << QStringList{u"1 conversations have no user"_s,
                                           u"1 conversations have no peer"_s, u"1 messages have no sender"_s};
    QTest::newRow("recipient") << u"DELETE FROM users WHERE name = 'bob'"_s
                               << QStringList{u"1 conversations have no user"_s,
                                              u"1 conversations have no peer"_s,
                                              u"1 messages have no recipient"_s};
}

void TestPostgresqlEngine::rowsThatReferToNothingAreFound()
{
    QFETCH(QString, statement);
    QFETCH(QStringList, problems);
    Store database(place);
    addUser(database, u"alice"_s, "hash", 1);
    addUser(database, u"bob"_s, "hash", 1);
    storeMessage(database, findUser(database, u"alice"_s).value(), findUser(database, u"bob"_s).value(),
                 {u"x"_s, u"one"_s, u"[]"_s, u"[]"_s, true, 1}, {9, 99, 9});
    database.run(statement);
    QCOMPARE(problemsOf(database), problems);
}

TIDELOFT_TEST_MAIN(TestPostgresqlEngine)
#include "tst_postgresql_engine.moc"
