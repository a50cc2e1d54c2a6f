/*
 * Opens one Enchant dictionary through a broker of its own, answers word checks and suggestion
 * requests from it, and gives both back when the object is destroyed. Start is the only way to
 * build one, and it returns null rather than a half-open object, so every object holds a live
 * broker and dictionary.
 */
#include "widgets/QZ_SystemSpeller.h"

#include <enchant.h>

std::unique_ptr<TSystemSpeller> TSystemSpeller::Start(const QString& ALanguageTag) {
  EnchantBroker* broker = enchant_broker_init();
  if (!broker) return nullptr;
  EnchantDict* dict = enchant_broker_request_dict(broker, ALanguageTag.toUtf8().constData());
  // A broker that found no dictionary is freed here, so a failed start leaves nothing open.
  if (!dict) {
    enchant_broker_free(broker);
    return nullptr;
  }
  return std::unique_ptr<TSystemSpeller>(new TSystemSpeller(broker, dict));
}

TSystemSpeller::TSystemSpeller(str_enchant_broker* ABroker, str_enchant_dict* ADict) : FBroker(ABroker), FDict(ADict) {}

TSystemSpeller::~TSystemSpeller() {
  // The dictionary goes back to the broker that handed it out before the broker itself is freed.
  enchant_broker_free_dict(FBroker, FDict);
  enchant_broker_free(FBroker);
}

bool TSystemSpeller::Check(const QString& AWord) const {
  if (AWord.isEmpty()) return true;
  const QByteArray utf8 = AWord.toUtf8();
  // 0: correct, positive: misspelt, negative: the service could not judge.
  return enchant_dict_check(FDict, utf8.constData(), utf8.size()) <= 0;
}

QStringList TSystemSpeller::Suggestions(const QString& AWord) const {
  QStringList list;
  if (AWord.isEmpty()) return list;
  const QByteArray utf8 = AWord.toUtf8();
  size_t count = 0;
  char** suggestions = enchant_dict_suggest(FDict, utf8.constData(), utf8.size(), &count);
  if (!suggestions) return list;
  // Each suggestion is copied into a QString before Enchant's list is freed below.
  for (size_t i = 0; i < count; ++i) list.append(QString::fromUtf8(suggestions[i]));
  enchant_dict_free_string_list(FDict, suggestions);
  return list;
}
