// The machine's own IPv4 addresses, by which the recorder check tells the local recorder from
// the others: the same set as Qt's network module lists for the interfaces that are up.
#include "LocalAddresses.h"

#include <QHostAddress>
#include <QNetworkInterface>
#include <QtTest>

class tst_LocalAddresses : public QObject
{
    Q_OBJECT

private slots:
    void sameAsTheNetworkModule()
    {
        QStringList expected;
        for (const QHostAddress& address : QNetworkInterface::allAddresses()) {
            if (address.protocol() == QAbstractSocket::IPv4Protocol)
                expected << address.toString();
        }
        expected.removeDuplicates();
        expected.sort();
        QStringList listed = LocalAddresses::IPv4();
        listed.sort();
        QCOMPARE(listed, expected);
        QVERIFY(listed.contains(QStringLiteral("127.0.0.1")));
    }
};

QTEST_GUILESS_MAIN(tst_LocalAddresses)
#include "tst_LocalAddresses.moc"
