/*
 * Reads the hunspell British word list and keeps entries of two to seven letters a to z. It
 * shuffles them with a fixed seed, so every run gets the same order, and returns at most the first
 * 3,000.
 */
#include "dictionarystems.h"

#include <QFile>

#include <algorithm>
#include <random>

QStringList dictionaryStems()
{
    QFile dic(QStringLiteral("/usr/share/hunspell/en_GB.dic"));
    QStringList words;
    if (!dic.open(QIODevice::ReadOnly))
        return words;
    dic.readLine(); // the word count
    while (!dic.atEnd()) {
        // Each line is cut at its first '/', which drops the affix flags after the stem, and its
        // surrounding space is trimmed.
        const QString word = QString::fromUtf8(dic.readLine()).section(QLatin1Char('/'), 0, 0).trimmed();
        bool plain = word.size() >= 2 && word.size() <= 7;
        for (QChar c : word)
            plain = plain && c >= QLatin1Char('a') && c <= QLatin1Char('z');
        if (plain)
            words << word;
    }
    std::mt19937 random(7);
    std::shuffle(words.begin(), words.end(), random);
    return words.mid(0, 3000);
}
