/*
 * Turns the shop's tab and article records into models that know what can be bought now. Each tab
 * model sorts its articles and works out the stage locks whenever its articles are replaced, while
 * start times are compared with the server clock on each call.
 */
#include "town/shop/special_member_shop_models.h"

#include "base/containers/collections.h"
#include "common/dialogs/shop/reward_confirm_items.h"
#include "core/system/server_date_time.h"

namespace Orvel::SpecialMemberShop {

SpecialMemberShopArticleModel::SpecialMemberShopArticleModel(Ref<Article> article,
                                                             bool isRequiredPurchaseOfPreviousStage)
    : article(std::move(article)), isRequiredPurchaseOfPreviousStage(isRequiredPurchaseOfPreviousStage)
{
    // The parameter has been moved from and hides the member of the same name, so the body has to
    // go through this.
    for (const Ref<ItemEntity>& reward : this->article->rewards)
        rewards.push_back({reward, false});
}

bool SpecialMemberShopArticleModel::IsBeforeStartAt() const
{
    // The clock is read on every call, so an article can unlock between two calls without a new
    // list.
    return article->HasStartAt && ServerDateTime::Now() <= article->StartAt;
}

SpecialMemberShopTabModel::SpecialMemberShopTabModel(Ref<Tab> tab) : tab(std::move(tab))
{
    UpdateArticles(this->tab->special_member_shop_articles);
}

void SpecialMemberShopTabModel::UpdateArticles(std::vector<Ref<Article>> articles)
{
    // The shared record is updated too, so GetTab gives the new articles. The parameter is a copy,
    // so the constructor can pass this very field.
    tab->special_member_shop_articles = articles;
    int maxPurchasedStage = 0;
    for (const Ref<Article>& article : articles) {
        if (article->is_bought)
            maxPurchasedStage = std::max(maxPurchasedStage, article->stage);
    }
    // Grid taps come back as an index into ArticleModels, so this order is also the order of the
    // cells.
    articles = OrderBy(articles, &Article::stage, &Article::special_member_shop_article_id);
    articleModels.clear();
    for (const Ref<Article>& article : articles)
        articleModels.push_back(
            New<SpecialMemberShopArticleModel>(article, article->stage > 1 && maxPurchasedStage < article->stage - 1));
}

int SpecialMemberShopTabModel::StartedArticleCount() const
{
    return Count(articleModels,
                 [](const Ref<SpecialMemberShopArticleModel>& model) { return !model->IsBeforeStartAt(); });
}

bool SpecialMemberShopTabModel::IsAllBought() const
{
    return All(articleModels, &SpecialMemberShopArticleModel::IsSoldOut);
}

std::vector<Ref<SpecialMemberShopTabModel>> ToTabModels(const std::vector<Ref<Tab>>& tabs)
{
    std::vector<Ref<SpecialMemberShopTabModel>> models;
    for (const Ref<Tab>& tab : OrderBy(tabs, &Tab::tab_id))
        models.push_back(New<SpecialMemberShopTabModel>(tab));
    return models;
}

int FindPurchasableTabIndex(const std::vector<Ref<SpecialMemberShopTabModel>>& tabModels)
{
    const int index = FindIndex(tabModels, [](const Ref<SpecialMemberShopTabModel>& tab) {
        return Any(tab->ArticleModels(), &SpecialMemberShopArticleModel::IsPurchasable);
    });
    // A result of 0 can also mean that no tab has a purchasable article or that there are no tabs,
    // so callers must check for an empty list themselves.
    return std::max(index, 0);
}

// Holds the article record rather than the model, so it does not depend on the tab keeping its
// models.
SpecialMemberShopPackInfo::SpecialMemberShopPackInfo(const SpecialMemberShopArticleModel& model,
                                                     DateTimeOffset shopEndAt)
    : article(model.GetArticle()),
      endAt(shopEndAt),
      contentItems(ToRewardConfirmItems(Select(model.Rewards(), &SpecialMemberShopRewardModel::Item)))
{
}

} // namespace Orvel::SpecialMemberShop
